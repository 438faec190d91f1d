/*
 * Reads a window's text as wide characters and sets it from narrow text.
 */
#include "window_text.h"

#include "kit/text/wide_text.h"

namespace kit::win32 {

std::wstring WindowText(HWND window) {
  // One extra place holds the terminator; the count actually copied then trims it off.
  std::wstring text(static_cast<std::size_t>(::GetWindowTextLengthW(window)) + 1, L'\0');
  text.resize(static_cast<std::size_t>(
      ::GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
  return text;
}

void ShowText(HWND window, const std::string& text) {
  ::SetWindowTextW(window, windows::Widen(text).c_str());
}

}  // namespace kit::win32
