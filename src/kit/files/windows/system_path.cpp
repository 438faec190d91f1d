/*
 * Turns UTF-8 paths into what the wide API takes, completing and prefixing those that are too long
 * for the plain form.
 */
#include "system_path.h"

#include <windows.h>

#include "kit/text/wide_text.h"
#include "windows_failure.h"

namespace kit::windows {

namespace {

constexpr std::wstring_view kLongPrefix = L"\\\\?\\";
constexpr std::wstring_view kLongSharePrefix = L"\\\\?\\UNC\\";

std::wstring FullPath(const std::wstring& path) {
  std::wstring full(path.size() + MAX_PATH, L'\0');
  for (;;) {
    const DWORD length =
        ::GetFullPathNameW(path.c_str(), static_cast<DWORD>(full.size()), full.data(), nullptr);
    if (length == 0) RaiseLastError();
    // On success the length leaves out the terminating null; when the buffer is too small it is
    // the size needed, null included, so the next turn has room.
    if (length < full.size()) {
      full.resize(length);
      return full;
    }
    full.resize(length);
  }
}

}  // namespace

std::wstring FullSystemPath(const std::wstring& name) {
  return FullPath(name);
}

bool NeedsLongForm(const std::wstring& path) {
  // MAX_PATH counts the terminating null, so 259 characters still fit.
  return path.size() >= MAX_PATH && path.compare(0, kLongPrefix.size(), kLongPrefix) != 0;
}

std::wstring SystemPath(const std::string& path) {
  std::wstring wide = Widen(path);
  if (!NeedsLongForm(wide)) return wide;
  // The long form takes no relative parts, no "/" and no doubled "\": the full path has none.
  const std::wstring full = FullPath(wide);
  // "\\srv\data\x" becomes "\\?\UNC\srv\data\x", its own leading pair dropped.
  if (full.compare(0, 2, L"\\\\") == 0) return std::wstring(kLongSharePrefix) + full.substr(2);
  return std::wstring(kLongPrefix) + full;
}

}  // namespace kit::windows
