// The room of the volume a new file would go into, for WindowsFileSystem.
#include <windows.h>

#include <array>
#include <limits>
#include <optional>
#include <string_view>
#include <vector>

#include "file_handles.h"
#include "path_text.h"
#include "quiet_errors.h"
#include "system_path.h"
#include "windows_file_system.h"

namespace kit::windows {

namespace {

// The FAT file systems, by the names the system gives them; exFAT and NTFS hold files as large as
// their volumes.
bool IsFat(std::wstring_view name) {
  return name == L"FAT" || name == L"FAT32" || name == L"FAT12" || name == L"FAT16";
}

ByteCount AsByteCount(ULONGLONG bytes) {
  constexpr auto kMost = static_cast<ULONGLONG>(std::numeric_limits<ByteCount>::max());
  return static_cast<ByteCount>(bytes > kMost ? kMost : bytes);
}

// The root of the volume that holds a directory, as the system names it ("D:\",
// "\\server\share\", or a folder a volume is mounted in); empty where it cannot tell.
std::wstring VolumeRootOf(const std::wstring& directory) {
  std::vector<wchar_t> root(directory.size() + MAX_PATH + 1);
  if (!::GetVolumePathNameW(directory.c_str(), root.data(), static_cast<DWORD>(root.size()))) {
    return {};
  }
  return root.data();
}

// The largest file of the file system that holds a directory, where its kind limits it.
std::optional<ByteCount> LargestFileIn(const std::wstring& directory) {
  const std::wstring root = VolumeRootOf(directory);
  if (root.empty()) return std::nullopt;
  std::array<wchar_t, MAX_PATH + 1> name{};
  if (!::GetVolumeInformationW(root.c_str(), nullptr, 0, nullptr, nullptr, nullptr, name.data(),
                               static_cast<DWORD>(name.size())) ||
      !IsFat(name.data())) {
    return std::nullopt;
  }
  return kFatLargestFile;
}

// The space free to this user (its quota included) on the volume of a directory.
std::optional<ByteCount> FreeSpaceIn(const std::wstring& directory) {
  ULARGE_INTEGER free{};
  if (!::GetDiskFreeSpaceExW(directory.c_str(), &free, nullptr, nullptr)) return std::nullopt;
  return AsByteCount(free.QuadPart);
}

enum class Existing { None, File, Other };

// What lies at a path: nothing, a file (with the space it holds on its volume), or something else
// (a directory, a device such as NUL) that no volume's room says anything of.
Existing ExistingAt(const std::wstring& path, ByteCount& allocated) {
  // No access asked: only the file's attributes are read, whoever holds it open.
  FileHandle file(::CreateFileW(path.c_str(), 0,
                                FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
  if (!file) {
    const DWORD failure = ::GetLastError();
    return failure == ERROR_FILE_NOT_FOUND ? Existing::None : Existing::Other;
  }
  FILE_STANDARD_INFO information{};
  if (::GetFileType(file.Get()) != FILE_TYPE_DISK ||
      !::GetFileInformationByHandleEx(file.Get(), FileStandardInfo, &information,
                                      sizeof information) ||
      information.Directory) {
    return Existing::Other;
  }
  allocated = information.AllocationSize.QuadPart < 0
                  ? 0
                  : static_cast<ByteCount>(information.AllocationSize.QuadPart);
  return Existing::File;
}

}  // namespace

VolumeRoom WindowsFileSystem::RoomFor(const std::string& path) {
  VolumeRoom room;
  try {
    QuietErrors quiet;
    const Existing existing = ExistingAt(SystemPath(path), room.replacedSpace);
    if (existing == Existing::Other) return {};
    // The directory as the system takes it for its volume: ending in "\", as a share's root must.
    const std::wstring directory = SystemPath(JoinedPath(ParentPathOf(path), ""));
    room.largestFile = LargestFileIn(directory);
    room.freeSpace = FreeSpaceIn(directory);
  } catch (...) {
    // A path the system cannot complete: nothing is known of its volume.
    return {};
  }
  return room;
}

}  // namespace kit::windows

namespace kit::windows {

// The drive type that the system reports for the volume's root: a stick or a card is removable,
// a share or a mapped network drive remote.
VolumeKind WindowsFileSystem::KindOfVolume(const std::string& path) {
  try {
    QuietErrors quiet;
    const std::wstring root = VolumeRootOf(SystemPath(JoinedPath(ParentPathOf(path), "")));
    if (root.empty()) return VolumeKind::Fixed;
    switch (::GetDriveTypeW(root.c_str())) {
      case DRIVE_REMOVABLE:
        return VolumeKind::Removable;
      case DRIVE_REMOTE:
        return VolumeKind::Network;
      default:
        return VolumeKind::Fixed;
    }
  } catch (...) {
    return VolumeKind::Fixed;
  }
}

}  // namespace kit::windows
