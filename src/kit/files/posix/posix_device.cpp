// Putting what PosixFileSystem wrote on the device.
#include <fcntl.h>
#include <sys/statfs.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>

#include "posix_failure.h"
#include "posix_file_system.h"
#include "posix_path.h"

namespace kit::posix {

// One call: the wait comes before the start, so it covers the pages that the previous call
// started and not those written since, which the device then takes while the next move is made.
// A page that failed to reach the device is reported here once, and never again to a later
// flush: the caller must take it as the file's failure.
void PosixFileSystem::WriteBack(NativeFile file) {
  // A device in place of a file keeps no pages of its own.
  if (OpenFileOf(file) == nullptr) return;
  if (SystemSync(static_cast<int>(file), Sync::WriteBack) != 0) RaiseLastError();
}

// tmpfs and ramfs keep their files in memory alone; a device in place of a file is one.
bool PosixFileSystem::HasDevice(NativeFile file) {
  constexpr unsigned long kTmpfs = 0x01021994UL;
  constexpr unsigned long kRamfs = 0x858458F6UL;
  struct statfs volume {};
  if (::fstatfs(static_cast<int>(file), &volume) != 0) return true;
  const auto type = static_cast<unsigned long>(volume.f_type);
  return type != kTmpfs && type != kRamfs;
}

// The page cache's count of the range's pages on their way to the device, which the kernel
// gives without waiting (since Linux 6.5); its headers may not name the call yet.
std::optional<bool> PosixFileSystem::StillWriting(NativeFile file, ByteCount offset,
                                                  ByteCount length) {
  struct Range {
    std::uint64_t offset;
    std::uint64_t length;
  };
  struct CacheCounts {
    std::uint64_t cached, dirty, beingWritten, evicted, recentlyEvicted;
  };
#ifdef SYS_cachestat
  constexpr long kCacheStat = SYS_cachestat;
#else
  constexpr long kCacheStat = 451;
#endif
  if (OpenFileOf(file) == nullptr || offset < 0 || length <= 0) return std::nullopt;
  Range range{static_cast<std::uint64_t>(offset), static_cast<std::uint64_t>(length)};
  CacheCounts counts{};
  if (::syscall(kCacheStat, static_cast<int>(file), &range, &counts, 0) != 0) return std::nullopt;
  return counts.beingWritten > 0;
}

void PosixFileSystem::Flush(NativeFile file) {
  if (OpenFileOf(file) == nullptr) return;
  if (SystemSync(static_cast<int>(file), Sync::FileData) != 0) RaiseLastError();
}

bool PosixFileSystem::StartFlush(NativeFile file) {
  OpenFile* open = OpenFileOf(file);
  if (open == nullptr) return false;
  open->flush = FlushRing::Start(static_cast<int>(file));
  return open->flush != nullptr;
}

bool PosixFileSystem::Flushing(NativeFile file) {
  OpenFile* open = OpenFileOf(file);
  if (open == nullptr || !open->flush) return false;
  const std::optional<int> outcome = open->flush->Outcome();
  if (!outcome) return true;
  open->flush.reset();
  if (*outcome != 0) RaiseError(*outcome);
  return false;
}

// The new entry is flushed with its directory. A directory that may be written but not read (a
// drop box) cannot be opened to be flushed; the whole file system that holds it is flushed
// instead, through the file itself.
void PosixFileSystem::FlushEntry(NativeFile file, const std::string& path) {
  const int directory = ::open(DirectoryOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (directory < 0 && errno == EACCES) {
    if (SystemSync(static_cast<int>(file), Sync::FileSystem) != 0) RaiseLastError();
    return;
  }
  if (directory < 0) RaiseLastError();
  const int result = SystemSync(directory, Sync::Directory);
  const int failure = errno;
  ::close(directory);
  // Some file systems keep no directory of their own to flush, and say so.
  if (result != 0 && failure != EINVAL) RaiseError(failure);
}

int PosixFileSystem::SystemSync(int descriptor, Sync what) {
  constexpr unsigned kWaitThenStart = SYNC_FILE_RANGE_WAIT_BEFORE | SYNC_FILE_RANGE_WRITE;
  int result = 0;
  do {
    switch (what) {
      case Sync::WriteBack:
        result = ::sync_file_range(descriptor, 0, 0, kWaitThenStart);
        break;
      case Sync::FileData:
        result = ::fdatasync(descriptor);
        break;
      case Sync::Directory:
        result = ::fsync(descriptor);
        break;
      case Sync::FileSystem:
        result = ::syncfs(descriptor);
        break;
    }
  } while (result != 0 && errno == EINTR);
  return result;
}

}  // namespace kit::posix
