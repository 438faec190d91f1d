#pragma once

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

namespace driver {

// Generous: a test waits this long for what a person would see at once.
inline constexpr DWORD kPatience = 60000;

// Waits, looking again and again, until a condition holds; false if it never did in time.
bool WaitUntil(const std::function<bool()>& condition, DWORD milliseconds = kPatience);

// Reading another program's windows, with the system's messages.
std::wstring ClassOf(HWND window);
std::wstring TextOf(HWND window);
// A control's rectangle in the client coordinates of its top-level window.
RECT PlaceIn(HWND control, HWND topLevel);
SIZE ClientSize(HWND window);
LRESULT Ask(HWND window, UINT message, WPARAM wParam = 0, LPARAM lParam = 0);

// The visible top-level windows of a process with a given class.
std::vector<HWND> TopLevelWindows(DWORD process, const std::wstring& className);
std::vector<HWND> Descendants(HWND window);
// The window of a thread that has the keyboard focus.
HWND FocusOf(HWND anyWindowOfTheThread);

// Input as a person gives it, posted to the window it is meant for.
void ClickAt(HWND window, POINT point, WPARAM keys = 0);
void ClickCentre(HWND window);
// The second click of a double click.
void DoubleClickAt(HWND window, POINT point);
void PressKey(HWND window, UINT virtualKey);
void TypeCharacter(HWND window, wchar_t character);

}  // namespace driver
