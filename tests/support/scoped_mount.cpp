/*
 * Mounts a file system at a directory and detaches it when the object goes; the factories differ
 * only in the arguments they give to mount. A refused mount leaves its reason in failure_, while a
 * directory that cannot be created throws. The mounted_ flag marks the object that owes the
 * unmount.
 */
#include "support/scoped_mount.h"

#include <sys/mount.h>

#include <cerrno>
#include <cstring>

namespace test {

ScopedMount::ScopedMount(const char* source, const std::filesystem::path& at, const char* type,
                         unsigned long flags, const std::string& options)
    : at_(at) {
  std::filesystem::create_directory(at_);
  mounted_ = ::mount(source, at_.c_str(), type, flags, options.c_str()) == 0;
  if (!mounted_) failure_ = std::strerror(errno);
}

ScopedMount ScopedMount::SmallVolume(const std::filesystem::path& at, const std::string& size) {
  // A tmpfs has no device behind it, so the source is only a label.
  return ScopedMount("tmpfs", at, "tmpfs", 0, "size=" + size);
}

ScopedMount ScopedMount::Device(const std::string& device, const std::filesystem::path& at,
                                const char* type) {
  return ScopedMount(device.c_str(), at, type, 0, "");
}

ScopedMount ScopedMount::Bind(const std::filesystem::path& directory,
                              const std::filesystem::path& at) {
  // For a bind mount the kernel ignores the type.
  return ScopedMount(directory.c_str(), at, "none", MS_BIND, "");
}

ScopedMount::ScopedMount(ScopedMount&& other) noexcept
    : at_(std::move(other.at_)), failure_(std::move(other.failure_)), mounted_(other.mounted_) {
  // Without this the moved-from object would detach the mount that now belongs to the new one.
  other.mounted_ = false;
}

ScopedMount::~ScopedMount() {
  // Detached, so that a file a test left open cannot keep the mount.
  if (mounted_) ::umount2(at_.c_str(), MNT_DETACH);
}

}  // namespace test
