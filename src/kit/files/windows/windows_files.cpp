// The file operations of WindowsFileSystem.
#include <windows.h>

#include <algorithm>
#include <cstdint>

#include "file_handles.h"
#include "system_path.h"
#include "windows_failure.h"
#include "windows_file_system.h"

namespace kit::windows {

namespace {

constexpr DWORD kShareReadWrite = FILE_SHARE_READ | FILE_SHARE_WRITE;
constexpr DWORD kLargestTransfer = 1u << 30;

HANDLE Native(NativeFile file) {
  return reinterpret_cast<HANDLE>(file);
}

FileIdentity IdentityFrom(const BY_HANDLE_FILE_INFORMATION& information) {
  const std::uint64_t index =
      (std::uint64_t{information.nFileIndexHigh} << 32) | information.nFileIndexLow;
  return {information.dwVolumeSerialNumber, index};
}

// Checks what was really opened: only a disk file is a file to read, so directories, devices
// and pipes are refused at once, before anything waits on them.
NativeFile Opened(FileHandle file, bool deviceAllowed) {
  const DWORD type = ::GetFileType(file.Get());
  if (type == FILE_TYPE_UNKNOWN && ::GetLastError() != NO_ERROR) RaiseLastError();
  if (type != FILE_TYPE_DISK && !(deviceAllowed && type == FILE_TYPE_CHAR)) {
    RaiseError(ERROR_BAD_FILE_TYPE);
  }
  if (type == FILE_TYPE_DISK) {
    BY_HANDLE_FILE_INFORMATION information{};
    if (!::GetFileInformationByHandle(file.Get(), &information)) RaiseLastError();
    if (information.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) RaiseError(ERROR_DIRECTORY);
  }
  return reinterpret_cast<NativeFile>(file.Take());
}

}  // namespace

NativeFile WindowsFileSystem::OpenForReading(const std::string& path) {
  FileHandle file(::CreateFileW(SystemPath(path).c_str(), GENERIC_READ, kShareReadWrite, nullptr,
                                OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file) RaiseLastError();
  return Opened(std::move(file), false);
}

// Unbuffered: the reads come from the device, not from the system's cache of what was written.
NativeFile WindowsFileSystem::OpenForReadBack(const std::string& path) {
  FileHandle file(::CreateFileW(SystemPath(path).c_str(), GENERIC_READ, kShareReadWrite, nullptr,
                                OPEN_EXISTING, FILE_FLAG_NO_BUFFERING | FILE_FLAG_SEQUENTIAL_SCAN,
                                nullptr));
  if (!file) RaiseLastError();
  return Opened(std::move(file), false);
}

NativeFile WindowsFileSystem::CreateAlways(const std::string& path) {
  FileHandle file(::CreateFileW(SystemPath(path).c_str(), GENERIC_READ | GENERIC_WRITE,
                                kShareReadWrite, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL,
                                nullptr));
  if (!file) RaiseLastError();
  return Opened(std::move(file), true);
}

ByteCount WindowsFileSystem::Size(NativeFile file) {
  LARGE_INTEGER size{};
  if (!::GetFileSizeEx(Native(file), &size)) RaiseLastError();
  return static_cast<ByteCount>(size.QuadPart);
}

std::size_t WindowsFileSystem::Read(NativeFile file, std::span<std::byte> buffer) {
  std::size_t filled = 0;
  while (filled < buffer.size()) {
    const DWORD wanted =
        static_cast<DWORD>(std::min<std::size_t>(buffer.size() - filled, kLargestTransfer));
    DWORD count = 0;
    if (!::ReadFile(Native(file), buffer.data() + filled, wanted, &count, nullptr)) {
      RaiseLastError();
    }
    filled += count;
    // A disk file's read comes short only at its end; reading on from there would ask an
    // unbuffered file for an unaligned offset.
    if (count < wanted) break;
  }
  return filled;
}

// The directory's own record of the file, as a listing in detail shows it: no open. A link's
// record is its own, so a link is measured by what it names, opened for no access.
std::optional<ByteCount> WindowsFileSystem::SizeOf(const std::string& path) {
  WIN32_FILE_ATTRIBUTE_DATA data{};
  const std::wstring systemPath = SystemPath(path);
  if (!::GetFileAttributesExW(systemPath.c_str(), GetFileExInfoStandard, &data)) {
    return std::nullopt;
  }
  if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) return std::nullopt;
  if (!(data.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT)) {
    return (ByteCount{data.nFileSizeHigh} << 32) | data.nFileSizeLow;
  }
  FileHandle file(::CreateFileW(systemPath.c_str(), 0,
                                FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                OPEN_EXISTING, 0, nullptr));
  LARGE_INTEGER size{};
  if (!file || ::GetFileType(file.Get()) != FILE_TYPE_DISK || !::GetFileSizeEx(file.Get(), &size)) {
    return std::nullopt;
  }
  return static_cast<ByteCount>(size.QuadPart);
}

void WindowsFileSystem::Write(NativeFile file, std::span<const std::byte> bytes) {
  std::size_t written = 0;
  while (written < bytes.size()) {
    const DWORD wanted =
        static_cast<DWORD>(std::min<std::size_t>(bytes.size() - written, kLargestTransfer));
    DWORD count = 0;
    if (!::WriteFile(Native(file), bytes.data() + written, wanted, &count, nullptr)) {
      RaiseLastError();
    }
    // Nothing written without an error: the volume has no room left.
    if (count == 0) RaiseError(ERROR_DISK_FULL);
    written += count;
  }
}

// The system gives no way to start the writing of part of a file and wait for the part before,
// so the move waits for all of it; the pace keeps what gathers to what the device takes quickly.
void WindowsFileSystem::WriteBack(NativeFile file) {
  Flush(file);
}

void WindowsFileSystem::Flush(NativeFile file) {
  // A device in place of a file (NUL, a port) keeps nothing to flush.
  if (::GetFileType(Native(file)) != FILE_TYPE_DISK) return;
  if (!::FlushFileBuffers(Native(file))) RaiseLastError();
}

// The file's own flush puts its size and attributes on the device, and the file system logs the
// new directory entry with them; there is nothing to open the directory for.
void WindowsFileSystem::FlushEntry(NativeFile /*file*/, const std::string& /*path*/) {}

void WindowsFileSystem::Close(NativeFile file) {
  // The handle is gone after CloseHandle whatever it returns, so it is never closed twice.
  if (!::CloseHandle(Native(file))) RaiseLastError();
}

std::optional<FileIdentity> WindowsFileSystem::Identify(const std::string& path) {
  // No access asked: only the file's information is read, and directories open too.
  FileHandle file(::CreateFileW(SystemPath(path).c_str(), 0,
                                FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
  if (!file) return std::nullopt;
  BY_HANDLE_FILE_INFORMATION information{};
  if (!::GetFileInformationByHandle(file.Get(), &information)) return std::nullopt;
  return IdentityFrom(information);
}

FileIdentity WindowsFileSystem::IdentityOf(NativeFile file) {
  BY_HANDLE_FILE_INFORMATION information{};
  if (!::GetFileInformationByHandle(Native(file), &information)) RaiseLastError();
  return IdentityFrom(information);
}

}  // namespace kit::windows
