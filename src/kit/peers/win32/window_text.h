#pragma once

#include <windows.h>

#include <string>

namespace kit::win32 {

// A window's text, and a control's text for the system.
std::wstring WindowText(HWND window);
void ShowText(HWND window, const std::string& text);

}  // namespace kit::win32
