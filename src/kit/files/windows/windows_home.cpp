// The user's home directory for WindowsFileSystem.
#include <windows.h>

#include "kit/text/wide_text.h"
#include "windows_file_system.h"

namespace kit::windows {

std::string WindowsFileSystem::HomeDirectory() {
  constexpr const wchar_t* kProfile = L"USERPROFILE";
  const DWORD size = ::GetEnvironmentVariableW(kProfile, nullptr, 0);
  if (size == 0) return "";
  std::wstring home(size, L'\0');
  const DWORD length = ::GetEnvironmentVariableW(kProfile, home.data(), size);
  // On success the length leaves out the terminating null that size counts, so a length of size or
  // more means the value grew between the two calls.
  if (length == 0 || length >= size) return "";
  home.resize(length);
  return Narrow(home);
}

}  // namespace kit::windows
