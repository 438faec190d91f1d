// The drives of WindowsFileSystem.
#include <windows.h>

#include <array>

#include "kit/files/drive_letter.h"
#include "kit/text/wide_text.h"
#include "path_text.h"
#include "quiet_errors.h"
#include "windows_failure.h"
#include "windows_file_system.h"

namespace kit::windows {

namespace {

// The volume label of a drive, read only where that cannot wait on a medium or a network.
std::string LabelOf(const std::wstring& root) {
  const UINT type = ::GetDriveTypeW(root.c_str());
  if (type != DRIVE_FIXED && type != DRIVE_RAMDISK) return "";
  QuietErrors quiet;
  std::array<wchar_t, MAX_PATH + 1> label{};
  if (!::GetVolumeInformationW(root.c_str(), label.data(), static_cast<DWORD>(label.size()),
                               nullptr, nullptr, nullptr, nullptr, 0)) {
    return "";
  }
  return Narrow(label.data());
}

}  // namespace

std::vector<Drive> WindowsFileSystem::Drives() {
  std::vector<Drive> drives;
  const DWORD present = ::GetLogicalDrives();
  for (int letter = 0; letter < 26; ++letter) {
    if ((present & (1u << letter)) == 0) continue;
    const std::string root = std::string{static_cast<char>('A' + letter)} + ":\\";
    drives.push_back({root, LabelOf(Widen(root))});
  }
  return drives;
}

std::string WindowsFileSystem::CurrentDirectoryOfDrive(const std::string& root) {
  // A share or a volume mounted in a folder: the system keeps no directory of its own for it.
  if (!IsDriveLetterRoot(root)) return FileSystem::CurrentDirectoryOfDrive(root);
  const std::wstring wideRoot = Widen(root);
  {
    QuietErrors quiet;
    // A drive with no medium, or one that is gone, is not ready: that is a failure to show.
    if (!::GetVolumeInformationW(wideRoot.c_str(), nullptr, 0, nullptr, nullptr, nullptr, nullptr,
                                 0)) {
      RaiseLastError();
    }
  }
  if (auto visited = VisitedDirectoryOf(root)) return *visited;
  // Until this run visits it, the drive's own current directory, as the program was started
  // with it: what "X:" alone names.
  const std::wstring drive = wideRoot.substr(0, 2);
  std::array<wchar_t, MAX_PATH + 1> path{};
  DWORD length =
      ::GetFullPathNameW(drive.c_str(), static_cast<DWORD>(path.size()), path.data(), nullptr);
  if (length == 0 || length >= path.size()) return root;
  // Reported as the current directory is: no "\" at the end except at the root.
  if (length > 3 && path[length - 1] == L'\\') --length;
  return Narrow(std::wstring_view(path.data(), length));
}

}  // namespace kit::windows
