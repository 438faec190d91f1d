/*
 * Reads and operates another program's windows through Win32 messages. Questions go through Ask,
 * which waits a limited time for the answer, while clicks and keys are posted and return before
 * the target has handled them. WaitUntil closes that gap by polling until the effect can be seen.
 */
#include "remote_window.h"

#include <array>

namespace driver {

namespace {

constexpr UINT kTimeout = 10000;

}  // namespace

bool WaitUntil(const std::function<bool()>& condition, DWORD milliseconds) {
  const ULONGLONG end = ::GetTickCount64() + milliseconds;
  for (;;) {
    // Tested before the clock, so the condition is tried at least once even with a wait of zero.
    if (condition()) return true;
    if (::GetTickCount64() > end) return false;
    ::Sleep(10);
  }
}

std::wstring ClassOf(HWND window) {
  std::array<wchar_t, 256> name{};
  const int length = ::GetClassNameW(window, name.data(), static_cast<int>(name.size()));
  return std::wstring(name.data(), length > 0 ? length : 0);
}

LRESULT Ask(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  // Stays zero if the message fails or times out, so callers then see no items or an empty text.
  DWORD_PTR result = 0;
  ::SendMessageTimeoutW(window, message, wParam, lParam, SMTO_ABORTIFHUNG, kTimeout, &result);
  return static_cast<LRESULT>(result);
}

std::wstring TextOf(HWND window) {
  std::wstring text(static_cast<std::size_t>(Ask(window, WM_GETTEXTLENGTH)) + 1, L'\0');
  const auto length =
      static_cast<std::size_t>(Ask(window, WM_GETTEXT, text.size(), LPARAM(text.data())));
  // The text may change between the two messages, so the second answer decides, capped to leave
  // out the terminating null: "OK" takes a buffer of 3 and ends at 2.
  text.resize(std::min(length, text.size() - 1));
  return text;
}

// The rectangle is mapped from the screen as two points, its opposite corners.
RECT PlaceIn(HWND control, HWND topLevel) {
  RECT place{};
  ::GetWindowRect(control, &place);
  ::MapWindowPoints(HWND_DESKTOP, topLevel, reinterpret_cast<POINT*>(&place), 2);
  return place;
}

SIZE ClientSize(HWND window) {
  RECT client{};
  ::GetClientRect(window, &client);
  // A client rectangle starts at 0, 0, so right and bottom are its width and height.
  return {client.right, client.bottom};
}

std::vector<HWND> TopLevelWindows(DWORD process, const std::wstring& className) {
  // The callback can capture nothing, so its inputs and results travel through the LPARAM. The
  // references hold because EnumWindows returns only after the last callback.
  struct Search {
    DWORD process;
    const std::wstring& className;
    std::vector<HWND> found;
  } search{process, className, {}};
  ::EnumWindows(
      [](HWND window, LPARAM data) -> BOOL {
        auto& wanted = *reinterpret_cast<Search*>(data);
        DWORD owner = 0;
        ::GetWindowThreadProcessId(window, &owner);
        if (owner == wanted.process && ::IsWindowVisible(window) &&
            ::lstrcmpiW(ClassOf(window).c_str(), wanted.className.c_str()) == 0) {
          wanted.found.push_back(window);
        }
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&search));
  return search.found;
}

std::vector<HWND> Descendants(HWND window) {
  std::vector<HWND> found;
  ::EnumChildWindows(
      window,
      [](HWND child, LPARAM data) -> BOOL {
        reinterpret_cast<std::vector<HWND>*>(data)->push_back(child);
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&found));
  return found;
}

HWND FocusOf(HWND anyWindowOfTheThread) {
  GUITHREADINFO information{};
  information.cbSize = sizeof information;
  const DWORD thread = ::GetWindowThreadProcessId(anyWindowOfTheThread, nullptr);
  // GetFocus would see only the calling thread's focus; this asks about the other program's
  // thread.
  if (!::GetGUIThreadInfo(thread, &information)) return nullptr;
  return information.hwndFocus;
}

void ClickAt(HWND window, POINT point, WPARAM keys) {
  const LPARAM where = MAKELPARAM(point.x, point.y);
  ::PostMessageW(window, WM_LBUTTONDOWN, keys | MK_LBUTTON, where);
  ::PostMessageW(window, WM_LBUTTONUP, keys, where);
}

// Needs a ClickAt on the same point before it to make the full down, up, double, up sequence.
void DoubleClickAt(HWND window, POINT point) {
  const LPARAM where = MAKELPARAM(point.x, point.y);
  ::PostMessageW(window, WM_LBUTTONDBLCLK, MK_LBUTTON, where);
  ::PostMessageW(window, WM_LBUTTONUP, 0, where);
}

void ClickCentre(HWND window) {
  const SIZE size = ClientSize(window);
  ClickAt(window, {size.cx / 2, size.cy / 2});
}

void PressKey(HWND window, UINT virtualKey) {
  // The scan code sits from bit 16 and the repeat count of 1 at the bottom: Tab, scan code 0x0F,
  // gives 0x0F0001. The key-up message also sets bits 30 and 31, for a key that was down and is
  // now released.
  const LPARAM scan = static_cast<LPARAM>(::MapVirtualKeyW(virtualKey, MAPVK_VK_TO_VSC)) << 16;
  ::PostMessageW(window, WM_KEYDOWN, virtualKey, scan | 1);
  ::PostMessageW(window, WM_KEYUP, virtualKey, scan | 1 | (LPARAM{3} << 30));
}

void TypeCharacter(HWND window, wchar_t character) {
  ::PostMessageW(window, WM_CHAR, character, 1);
}

}  // namespace driver
