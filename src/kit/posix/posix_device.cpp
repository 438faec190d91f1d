// Putting what PosixFileSystem wrote on the device.
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "posix_failure.h"
#include "posix_file_system.h"

namespace kit::posix {

namespace {

std::string DirectoryOf(const std::string& path) {
  const std::size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

}  // namespace

// One call: the wait comes before the start, so it covers the pages that the previous call
// started and not those written since, which the device then takes while the next move is made.
void PosixFileSystem::WriteBack(NativeFile file) {
  // A device in place of a file keeps no pages of its own.
  if (OpenFileOf(file) == nullptr) return;
  constexpr unsigned kWaitThenStart = SYNC_FILE_RANGE_WAIT_BEFORE | SYNC_FILE_RANGE_WRITE;
  while (::sync_file_range(static_cast<int>(file), 0, 0, kWaitThenStart) != 0) {
    if (errno != EINTR) RaiseLastError();
  }
}

void PosixFileSystem::Flush(NativeFile file) {
  if (OpenFileOf(file) == nullptr) return;
  while (::fdatasync(static_cast<int>(file)) != 0) {
    if (errno != EINTR) RaiseLastError();
  }
}

void PosixFileSystem::FlushEntry(const std::string& path) {
  const int directory = ::open(DirectoryOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (directory < 0) RaiseLastError();
  int result = 0;
  do {
    result = ::fsync(directory);
  } while (result != 0 && errno == EINTR);
  const int failure = errno;
  ::close(directory);
  // Some file systems keep no directory of their own to flush, and say so.
  if (result != 0 && failure != EINVAL) RaiseError(failure);
}

}  // namespace kit::posix
