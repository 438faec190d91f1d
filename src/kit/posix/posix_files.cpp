// The file operations of PosixFileSystem.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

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
    openFiles_[index] = OpenFile{IdentityFrom(status), static_cast<ByteCount>(status.st_size)};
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

NativeFile PosixFileSystem::CreateAlways(const std::string& path) {
  const int descriptor = ::open(path.c_str(), O_RDWR | O_CREAT | O_TRUNC | kOpenFlags, 0666);
  if (descriptor < 0) RaiseLastError();
  return Opened(descriptor, true);
}

// The size taken at opening is the size now, for nothing has happened in between; later sizes
// are asked of the system again.
ByteCount PosixFileSystem::Size(NativeFile file) {
  const auto index = static_cast<std::size_t>(file);
  if (index < openFiles_.size() && openFiles_[index] && openFiles_[index]->sizeAtOpen) {
    return *std::exchange(openFiles_[index]->sizeAtOpen, std::nullopt);
  }
  struct stat status {};
  if (::fstat(Descriptor(file), &status) != 0) RaiseLastError();
  return static_cast<ByteCount>(status.st_size);
}

std::size_t PosixFileSystem::Read(NativeFile file, std::span<std::byte> buffer) {
  std::size_t filled = 0;
  while (filled < buffer.size()) {
    const ssize_t count =
        SystemRead(Descriptor(file), buffer.data() + filled, buffer.size() - filled);
    if (count < 0 && errno == EINTR) continue;
    if (count < 0) RaiseLastError();
    if (count == 0) break;
    filled += static_cast<std::size_t>(count);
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
