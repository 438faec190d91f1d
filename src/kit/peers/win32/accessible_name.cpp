/*
 * Gives a control an accessible name by way of a hidden static window beside it. Show picks by
 * window class which controls need this, creates the static when there is none yet and otherwise
 * only changes its text. From then on a subclass procedure on the control watches for changes of
 * the sibling order and puts the static back in front.
 */
#include "accessible_name.h"

#include <commctrl.h>

#include "window_text.h"

namespace kit::win32 {

namespace {

constexpr UINT_PTR kFollowSubclassId = 2;

bool IsClass(HWND window, const wchar_t* name) {
  wchar_t className[64] = {};
  ::GetClassNameW(window, className, static_cast<int>(std::size(className)));
  return ::lstrcmpiW(className, name) == 0;
}

void PlaceBefore(HWND tag, HWND control) {
  HWND previous = ::GetWindow(control, GW_HWNDPREV);
  // The order is left alone when it is right already. Otherwise the tag goes behind the control's
  // predecessor, which is the place just before the control; a control with no predecessor needs
  // HWND_TOP.
  if (previous == tag) return;
  ::SetWindowPos(tag, previous != nullptr ? previous : HWND_TOP, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

}  // namespace

void AccessibleNameTag::Show(HWND control, const std::string& name) {
  const bool namedByText = IsClass(control, L"LISTBOX") || IsClass(control, PROGRESS_CLASSW);
  const bool namedByLabel =
      namedByText || IsClass(control, L"EDIT") || IsClass(control, L"COMBOBOX");
  if (!namedByLabel) return;
  if (!tag_) Create(control);
  ShowText(tag_.Get(), name);
  // Neither a list nor a bar shows its window text.
  if (namedByText) ShowText(control, name);
}

void AccessibleNameTag::Create(HWND control) {
  RECT place{};
  ::GetWindowRect(control, &place);
  ::MapWindowPoints(nullptr, ::GetParent(control), reinterpret_cast<POINT*>(&place), 1);
  // Never visible, of no size, at the control's corner: nothing of it is seen.
  HWND tag =
      ::CreateWindowExW(0, L"STATIC", L"", WS_CHILD | SS_NOPREFIX, place.left, place.top, 0, 0,
                        ::GetParent(control), nullptr, ::GetModuleHandleW(nullptr), nullptr);
  if (tag == nullptr) return;
  tag_.Reset(tag);
  PlaceBefore(tag, control);
  ::SetWindowSubclass(control, FollowControl, kFollowSubclassId, reinterpret_cast<DWORD_PTR>(tag));
}

LRESULT CALLBACK AccessibleNameTag::FollowControl(HWND control, UINT message, WPARAM wParam,
                                                  LPARAM lParam, UINT_PTR, DWORD_PTR tag) {
  if (message == WM_WINDOWPOSCHANGED) {
    const auto& position = *reinterpret_cast<const WINDOWPOS*>(lParam);
    // A mere move or resize keeps the order. The tag may be destroyed before the control, so its
    // handle is checked first.
    if (!(position.flags & SWP_NOZORDER) && ::IsWindow(reinterpret_cast<HWND>(tag))) {
      PlaceBefore(reinterpret_cast<HWND>(tag), control);
    }
  }
  if (message == WM_NCDESTROY) ::RemoveWindowSubclass(control, FollowControl, kFollowSubclassId);
  return ::DefSubclassProc(control, message, wParam, lParam);
}

}  // namespace kit::win32
