// What the kernel tells of a directory's files as they change (inotify), for PosixFileSystem.
#include <sys/inotify.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>

#include "posix_file_system.h"

namespace kit::posix {

namespace {

// A write, a change of size by truncation, a file made, removed or renamed in or out, and the
// directory itself going away.
constexpr std::uint32_t kChanges = IN_MODIFY | IN_ATTRIB | IN_CLOSE_WRITE | IN_CREATE | IN_DELETE |
                                   IN_MOVED_FROM | IN_MOVED_TO | IN_DELETE_SELF | IN_MOVE_SELF;
// After these the watch no longer tells of every change.
constexpr std::uint32_t kLost =
    IN_Q_OVERFLOW | IN_DELETE_SELF | IN_MOVE_SELF | IN_IGNORED | IN_UNMOUNT;

// The kernel queues an event with the call that made the change, before that call returns: a
// read of the queue sees every change made until then.
class InotifyWatch : public DirectoryWatch {
 public:
  explicit InotifyWatch(int descriptor) : descriptor_(descriptor) {}
  ~InotifyWatch() override { ::close(descriptor_); }

  std::optional<std::vector<std::string>> Changed() override {
    std::vector<std::string> names;
    bool lost = gone_;
    for (;;) {
      const ssize_t count = ::read(descriptor_, buffer_.data(), buffer_.size());
      if (count < 0 && errno == EINTR) continue;
      if (count < 0 && errno != EAGAIN) lost = true;
      if (count <= 0) break;
      lost = Take(static_cast<std::size_t>(count), names) || lost;
    }
    if (lost) return std::nullopt;
    std::sort(names.begin(), names.end());
    names.erase(std::unique(names.begin(), names.end()), names.end());
    return names;
  }

 private:
  // Takes the names of the events read; true where one says that the watch lost count.
  bool Take(std::size_t count, std::vector<std::string>& names) {
    bool lost = false;
    for (std::size_t at = 0; at + sizeof(inotify_event) <= count;) {
      inotify_event event{};
      std::memcpy(&event, buffer_.data() + at, sizeof event);
      const char* name = buffer_.data() + at + sizeof event;
      if ((event.mask & kLost) != 0) lost = true;
      if ((event.mask & (IN_DELETE_SELF | IN_MOVE_SELF | IN_IGNORED | IN_UNMOUNT)) != 0) {
        gone_ = true;
      }
      if (event.len > 0) names.emplace_back(name, ::strnlen(name, event.len));
      at += sizeof event + event.len;
    }
    return lost;
  }

  int descriptor_;
  // The directory was removed or moved: every later change goes untold.
  bool gone_ = false;
  alignas(inotify_event) std::array<char, 64 * 1024> buffer_{};
};

}  // namespace

std::unique_ptr<DirectoryWatch> PosixFileSystem::WatchDirectory(const std::string& directory) {
  const int descriptor = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
  if (descriptor < 0) return nullptr;
  auto watch = std::make_unique<InotifyWatch>(descriptor);
  if (::inotify_add_watch(descriptor, directory.c_str(), kChanges | IN_ONLYDIR) < 0) return nullptr;
  return watch;
}

}  // namespace kit::posix
