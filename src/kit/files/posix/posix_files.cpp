// The file operations of PosixFileSystem.
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <utility>

#include "posix_failure.h"
#include "posix_file_system.h"

namespace kit::posix {

namespace {

constexpr int kOpenFlags = O_CLOEXEC | O_NOCTTY | O_NONBLOCK;

int Descriptor(NativeFile file) {
  return static_cast<int>(file);
}

FileIdentity IdentityFrom(const struct stat& status) {
  return {static_cast<std::uint64_t>(status.st_dev), static_cast<std::uint64_t>(status.st_ino)};
}

}  // namespace

const PosixFileSystem::OpenFile* PosixFileSystem::OpenFileOf(NativeFile file) const {
  const auto index = static_cast<std::size_t>(file);
  if (index >= openFiles_.size() || !openFiles_[index]) return nullptr;
  return &*openFiles_[index];
}

PosixFileSystem::OpenFile* PosixFileSystem::OpenFileOf(NativeFile file) {
  return const_cast<OpenFile*>(std::as_const(*this).OpenFileOf(file));
}

// A read of a regular file comes short only at its end, or when a signal cuts it short: short
// where the file had ended when last asked, it met the end. Reading on would ask the system only
// to be told so, once per move and once more for the next move: on many small files, half the
// system calls of a run.
bool PosixFileSystem::ReachedEnd(NativeFile file, std::size_t count, std::size_t asked) {
  OpenFile* open = OpenFileOf(file);
  if (open == nullptr) return false;
  open->position += static_cast<ByteCount>(count);
  open->atEnd = count < asked && open->position >= open->knownSize;
  return open->atEnd;
}

bool PosixFileSystem::TakeEnd(NativeFile file) {
  OpenFile* open = OpenFileOf(file);
  return open != nullptr && std::exchange(open->atEnd, false);
}

// Files are opened without waiting, so that a FIFO or a device in place of a file cannot hang
// the program. This checks what was really opened; a device that is allowed then waits for its
// reads and writes again as usual (regular files never wait).
NativeFile PosixFileSystem::Opened(int descriptor, bool deviceAllowed) {
  struct stat status {};
  int failure = 0;
  if (::fstat(descriptor, &status) != 0) {
    failure = errno;
  } else if (S_ISREG(status.st_mode)) {
    const auto index = static_cast<std::size_t>(descriptor);
    if (openFiles_.size() <= index) openFiles_.resize(index + 1);
    const auto size = static_cast<ByteCount>(status.st_size);
    openFiles_[index] =
        OpenFile{.identity = IdentityFrom(status), .freshSize = size, .knownSize = size};
    return descriptor;
  } else if (!deviceAllowed || !S_ISCHR(status.st_mode)) {
    failure = S_ISDIR(status.st_mode) ? EISDIR : kNotRegularFile;
  } else if (::fcntl(descriptor, F_SETFL, ::fcntl(descriptor, F_GETFL) & ~O_NONBLOCK) != 0) {
    failure = errno;
  }
  if (failure != 0) {
    ::close(descriptor);
    RaiseError(failure);
  }
  return descriptor;
}

NativeFile PosixFileSystem::OpenForReading(const std::string& path) {
  const int descriptor = ::open(path.c_str(), O_RDONLY | kOpenFlags);
  if (descriptor < 0) RaiseLastError();
  return Opened(descriptor, false);
}

// Only the first bytes, to know the file's kind: no status is taken, and a special file gives at
// once what it has (O_NONBLOCK); a directory fails its read.
std::size_t PosixFileSystem::ReadStart(const std::string& path, std::span<std::byte> buffer) {
  const int descriptor = ::open(path.c_str(), O_RDONLY | kOpenFlags);
  if (descriptor < 0) RaiseLastError();
  const ssize_t read = ::read(descriptor, buffer.data(), buffer.size());
  const int failure = errno;
  ::close(descriptor);
  if (read < 0) RaiseError(failure);
  return static_cast<std::size_t>(read);
}

// The path's status, taken for the identity, holds the file's size now too.
bool PosixFileSystem::StillNames(const std::string& path, NativeFile file) {
  OpenFile* open = OpenFileOf(file);
  struct stat status {};
  if (open == nullptr || ::stat(path.c_str(), &status) != 0) return false;
  if (!(IdentityFrom(status) == open->identity)) return false;
  open->freshSize = static_cast<ByteCount>(status.st_size);
  open->knownSize = *open->freshSize;
  return true;
}

// One status of the path, as a directory's listing in long form takes: no open.
std::optional<ByteCount> PosixFileSystem::SizeOf(const std::string& path) {
  struct stat status {};
  if (::stat(path.c_str(), &status) != 0 || !S_ISREG(status.st_mode)) return std::nullopt;
  return static_cast<ByteCount>(status.st_size);
}

// The program's limit of open files starts low for programs that still wait on them with
// select(); none of ours does, so it is raised to what the system allows, once. A run holds its
// sources open up to a quarter of it below that, leaving the rest to the window, the desktop's
// connections and the output.
std::size_t PosixFileSystem::FilesToHoldOpen() {
  if (!openLimitRaised_) {
    openLimitRaised_ = true;
    rlimit limit{};
    if (::getrlimit(RLIMIT_NOFILE, &limit) == 0 && limit.rlim_cur < limit.rlim_max &&
        limit.rlim_cur < kMostOpenFiles) {
      limit.rlim_cur = std::min<rlim_t>(limit.rlim_max, kMostOpenFiles);
      ::setrlimit(RLIMIT_NOFILE, &limit);
    }
  }
  rlimit limit{};
  if (::getrlimit(RLIMIT_NOFILE, &limit) != 0) return 0;
  const auto most = static_cast<std::size_t>(std::min<rlim_t>(limit.rlim_cur, kMostOpenFiles));
  return most - most / 4;
}

// The file was flushed, so what the system keeps of it in memory is clean and may be dropped: the
// reads then come from the device (a file system in memory keeps it, and memory is its device).
NativeFile PosixFileSystem::OpenForReadBack(const std::string& path) {
  const NativeFile file = OpenForReading(path);
  const int dropped = ::posix_fadvise(Descriptor(file), 0, 0, POSIX_FADV_DONTNEED);
  if (dropped != 0) {
    Close(file);
    RaiseError(dropped);
  }
  // No read-ahead: each read takes from the device what it asks, which the pace keeps within its
  // time. The system's read-ahead would have a read wait for megabytes (as much as a device
  // reads ahead, doubled for a file read in order): over a second on a slow stick, with the bars
  // and Cancel held. The device is kept as busy by the pace's own reads.
  ::posix_fadvise(Descriptor(file), 0, 0, POSIX_FADV_RANDOM);
  return file;
}

NativeFile PosixFileSystem::CreateAlways(const std::string& path) {
  const int descriptor = ::open(path.c_str(), O_RDWR | O_CREAT | O_TRUNC | kOpenFlags, 0666);
  if (descriptor < 0) RaiseLastError();
  return Opened(descriptor, true);
}

// A size just taken (at opening, or by StillNames) is the size now, for nothing has happened in
// between; later sizes are asked of the system again.
ByteCount PosixFileSystem::Size(NativeFile file) {
  OpenFile* open = OpenFileOf(file);
  if (open != nullptr && open->freshSize) return *std::exchange(open->freshSize, std::nullopt);
  struct stat status {};
  if (::fstat(Descriptor(file), &status) != 0) RaiseLastError();
  const auto size = static_cast<ByteCount>(status.st_size);
  if (open != nullptr) open->knownSize = size;
  return size;
}

std::size_t PosixFileSystem::Read(NativeFile file, std::span<std::byte> buffer) {
  if (TakeEnd(file)) return 0;
  std::size_t filled = 0;
  while (filled < buffer.size()) {
    const std::size_t asked = buffer.size() - filled;
    const ssize_t count = SystemRead(Descriptor(file), buffer.data() + filled, asked);
    if (count < 0 && errno == EINTR) continue;
    if (count < 0) RaiseLastError();
    if (count == 0) break;
    filled += static_cast<std::size_t>(count);
    if (ReachedEnd(file, static_cast<std::size_t>(count), asked)) break;
  }
  return filled;
}

void PosixFileSystem::Write(NativeFile file, std::span<const std::byte> bytes) {
  std::size_t written = 0;
  while (written < bytes.size()) {
    const ssize_t count =
        SystemWrite(Descriptor(file), bytes.data() + written, bytes.size() - written);
    if (count < 0 && errno == EINTR) continue;
    if (count < 0) RaiseLastError();
    if (count == 0) RaiseError(ENOSPC);
    written += static_cast<std::size_t>(count);
  }
}

void PosixFileSystem::Close(NativeFile file) {
  const auto index = static_cast<std::size_t>(file);
  if (index < openFiles_.size()) openFiles_[index].reset();
  // The descriptor is gone after close whatever it returns, so it is never closed twice.
  if (::close(Descriptor(file)) != 0 && errno != EINTR) RaiseLastError();
}

std::optional<FileIdentity> PosixFileSystem::Identify(const std::string& path) {
  struct stat status {};
  if (::stat(path.c_str(), &status) != 0) return std::nullopt;
  return IdentityFrom(status);
}

FileIdentity PosixFileSystem::IdentityOf(NativeFile file) {
  if (const OpenFile* open = OpenFileOf(file)) return open->identity;
  struct stat status {};
  if (::fstat(Descriptor(file), &status) != 0) RaiseLastError();
  return IdentityFrom(status);
}

ssize_t PosixFileSystem::SystemRead(int descriptor, void* buffer, std::size_t length) {
  return ::read(descriptor, buffer, length);
}

ssize_t PosixFileSystem::SystemWrite(int descriptor, const void* bytes, std::size_t length) {
  return ::write(descriptor, bytes, length);
}

}  // namespace kit::posix
