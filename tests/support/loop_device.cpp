/*
 * Attaches an image file to a free loop device and holds that device open for the object's life.
 * Attach reports a refused system call as text, which the constructor keeps in failure_; empty
 * text means attached. The destructor acts only where device_ holds an open descriptor.
 */
#include "support/loop_device.h"

#include <fcntl.h>
#include <linux/loop.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace test {

namespace {

// A descriptor closed at the end of the scope.
struct Descriptor {
  int number;
  ~Descriptor() {
    if (number >= 0) ::close(number);
  }
};

std::string Failed(const std::string& what) {
  return what + ": " + std::strerror(errno);
}

}  // namespace

// Attach fills device_ and path_ while failure_ is being initialised, so failure_ must stay
// declared after them; otherwise their own initialisers would run later and wipe the results.
LoopDevice::LoopDevice(const std::filesystem::path& image) : failure_(Attach(image)) {}

std::string LoopDevice::Attach(const std::filesystem::path& image) {
  const Descriptor control{::open("/dev/loop-control", O_RDWR | O_CLOEXEC)};
  if (control.number < 0) return Failed("/dev/loop-control");
  const Descriptor backing{::open(image.c_str(), O_RDWR | O_CLOEXEC)};
  if (backing.number < 0) return Failed(image.string());
  // Another process may take the free device first; then ask again.
  for (int attempt = 0; attempt < 10; ++attempt) {
    const int number = ::ioctl(control.number, LOOP_CTL_GET_FREE);
    if (number < 0) return Failed("LOOP_CTL_GET_FREE");
    path_ = "/dev/loop" + std::to_string(number);
    device_ = ::open(path_.c_str(), O_RDWR | O_CLOEXEC);
    if (device_ < 0) return Failed(path_);
    loop_config config{};
    config.fd = static_cast<__u32>(backing.number);
    config.info.lo_flags = LO_FLAGS_AUTOCLEAR;
    // On success the kernel keeps its own reference to the image, so the backing descriptor may
    // close on return.
    if (::ioctl(device_, LOOP_CONFIGURE, &config) == 0) return "";
    // Kept at once, because building the message and closing the device may change errno.
    const int error = errno;
    const std::string failure = Failed("LOOP_CONFIGURE");
    ::close(device_);
    device_ = -1;
    if (error != EBUSY) return failure;
  }
  return "every free loop device was taken by another process first";
}

LoopDevice::~LoopDevice() {
  if (device_ < 0) return;
  ::ioctl(device_, LOOP_CLR_FD);
  ::close(device_);
}

}  // namespace test
