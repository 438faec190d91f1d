/*
 * Makes an XFS file system with reflink in an image file, attaches the image to a loop device and
 * mounts that. Each step needs the one before it, so Make() returns at the first failure with its
 * reason, and an empty string means that the volume is mounted.
 */
#include "reliability/xfs_volume.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <vector>

extern char** environ;

namespace reliability {

namespace {

// The smallest XFS that mkfs.xfs makes; sparse, so it costs only what is written.
constexpr std::uintmax_t kImageBytes = std::uintmax_t{320} << 20;

// Runs a program found on the PATH, its output discarded; returns why it failed, or nothing.
std::string RunProgram(std::vector<std::string> arguments) {
  // These point into the strings of arguments, which must not change until the spawn is done; the
  // null pointer ends the list.
  std::vector<char*> pointers;
  for (std::string& argument : arguments) pointers.push_back(argument.data());
  pointers.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  ::posix_spawn_file_actions_init(&actions);
  ::posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  ::posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  pid_t child = 0;
  const int error =
      ::posix_spawnp(&child, pointers[0], &actions, nullptr, pointers.data(), environ);
  ::posix_spawn_file_actions_destroy(&actions);
  // posix_spawnp returns its error number instead of setting errno.
  if (error != 0) return arguments[0] + ": " + std::strerror(error);
  int status = 0;
  // A signal can interrupt the wait before the child has ended, so it is repeated.
  while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  if (WIFEXITED(status) && WEXITSTATUS(status) == 0) return "";
  return arguments[0] + " failed with status " + std::to_string(WEXITSTATUS(status));
}

}  // namespace

// Make() fills loop_ and mount_ while failure_ is being initialised, so both must be declared
// before failure_ in the class.
XfsVolume::XfsVolume(const std::filesystem::path& image, const std::filesystem::path& at)
    : failure_(Make(image, at)) {}

std::string XfsVolume::Make(const std::filesystem::path& image, const std::filesystem::path& at) {
  // Creates the file, or empties an old one, since resize_file needs an existing file.
  std::ofstream{image};
  std::filesystem::resize_file(image, kImageBytes);
  if (std::string failure = RunProgram({"mkfs.xfs", "-q", "-m", "reflink=1", image.string()});
      !failure.empty()) {
    return failure + " (scripts/install-deps installs xfsprogs)";
  }
  loop_.emplace(image);
  if (!loop_->Failure().empty()) return "loop device: " + loop_->Failure();
  mount_.emplace(ScopedMount::Device(loop_->Path(), at, "xfs"));
  if (!mount_->Failure().empty()) return "mount: " + mount_->Failure();
  return "";
}

}  // namespace reliability
