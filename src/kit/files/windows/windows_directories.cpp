// The directory services of WindowsFileSystem.
#include <windows.h>

#include "file_handles.h"
#include "kit/files/in_out_error.h"
#include "kit/text/wide_text.h"
#include "path_text.h"
#include "system_path.h"
#include "windows_failure.h"
#include "windows_file_system.h"

namespace kit::windows {

namespace {

// Either attribute alone is enough to leave an entry out.
constexpr DWORD kUnlisted = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM;

enum class EntryKind { File, Directory };

// Decides by attributes alone, so whatever is not a directory counts as a file. "." and ".." are
// directories to the system and are dropped by name.
bool Wanted(const WIN32_FIND_DATAW& entry, EntryKind kind) {
  if (entry.dwFileAttributes & kUnlisted) return false;
  const bool directory = (entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
  if (kind == EntryKind::File) return !directory;
  const std::wstring_view name = entry.cFileName;
  return directory && name != L"." && name != L"..";
}

// The visible names of one kind in a directory.
std::vector<std::string> VisibleNames(const std::string& directory, EntryKind kind) {
  WIN32_FIND_DATAW entry{};
  // The basic level leaves out the short 8.3 names, which nothing here uses, and the large fetch
  // asks for more entries at a time.
  SearchHandle search(::FindFirstFileExW(SystemPath(JoinedPath(directory, "*")).c_str(),
                                         FindExInfoBasic, &entry, FindExSearchNameMatch, nullptr,
                                         FIND_FIRST_EX_LARGE_FETCH));
  std::vector<std::string> names;
  if (!search) {
    // The root of an empty drive has no "." entry, so finding nothing there is an empty list and
    // not a failure.
    if (::GetLastError() == ERROR_FILE_NOT_FOUND) return names;  // not even "." is there
    RaiseLastError();
  }
  // The opening call has already filled in the first entry, so it is looked at before the next is
  // asked for.
  do {
    if (Wanted(entry, kind)) names.push_back(Narrow(entry.cFileName));
  } while (::FindNextFileW(search.Get(), &entry));
  // FindNextFileW returns false both at the end and on a failure; only the error code tells them
  // apart, and a list cut short must not pass for a whole one.
  if (::GetLastError() != ERROR_NO_MORE_FILES) RaiseLastError();
  return names;
}

}  // namespace

std::vector<std::string> WindowsFileSystem::ListFiles(const std::string& directory) {
  return VisibleNames(directory, EntryKind::File);
}

std::vector<std::string> WindowsFileSystem::ListSubdirectories(const std::string& directory) {
  return VisibleNames(directory, EntryKind::Directory);
}

std::string WindowsFileSystem::CurrentDirectory() {
  std::wstring path(MAX_PATH, L'\0');
  for (;;) {
    const DWORD length = ::GetCurrentDirectoryW(static_cast<DWORD>(path.size()), path.data());
    if (length == 0) RaiseLastError();
    // A length below the buffer's size means success. Otherwise it is the size needed with the
    // null, and the loop asks again, since the directory may have changed in between.
    if (length < path.size()) {
      path.resize(length);
      return Narrow(path);
    }
    path.resize(length);
  }
}

std::string WindowsFileSystem::MakeCurrent(const std::string& path) {
  if (!::SetCurrentDirectoryW(SystemPath(path).c_str())) RaiseLastError();
  // Asked of the system again, so the caller gets the full path even where a relative one was
  // given.
  return CurrentDirectory();
}

std::string WindowsFileSystem::DriveOf(const std::string& directory) {
  return RootOf(directory);
}

std::string WindowsFileSystem::ParentOf(const std::string& directory) {
  return ParentPathOf(directory);
}

std::string WindowsFileSystem::Subdirectory(const std::string& directory, const std::string& name) {
  return JoinedPath(directory, name);
}

std::string WindowsFileSystem::FullPathOf(const std::string& name) {
  std::string full = Narrow(FullSystemPath(Widen(name)));
  // Drops a trailing "\" except at a root: "C:\dir\" becomes "C:\dir", while "C:\" is no longer
  // than its root and stays.
  if (full.size() > RootOf(full).size() && full.ends_with('\\')) full.pop_back();
  return full;
}

// "C:\dir\file", "\\server\share\file" and "\dir\file" have a root of their own.
std::string WindowsFileSystem::PathFrom(const std::string& directory, const std::string& written) {
  // "D:file" counts as rooted too: the system completes it against that drive's current directory,
  // not against the one given here.
  const bool rooted = written.starts_with('\\') || written.starts_with('/') ||
                      (written.size() >= 2 && written[1] == ':');
  return FullPathOf(rooted ? written : JoinedPath(directory, written));
}

bool WindowsFileSystem::HasFolder(std::string_view name) const {
  // Only separators count, so "C:file" has no folder.
  return name.find_first_of("\\/") != std::string_view::npos;
}

// The system keeps the path of the current directory even when the directory is gone.
std::string WindowsFileSystem::KnownCurrentDirectory() {
  // A failure to tell the directory becomes an empty string here, where CurrentDirectory raises.
  try {
    return CurrentDirectory();
  } catch (const EInOutError&) {
    return "";
  }
}

}  // namespace kit::windows
