/*
 * Sends a control's WM_COMMAND or WM_DRAWITEM from its parent back to the control as a private
 * message, and passes on the control's answer.
 */
#include "child_messages.h"

namespace kit::win32 {

bool ReflectToChild(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
  // A zero lParam means a menu or an accelerator, so there is no child to ask.
  if (message == WM_COMMAND && lParam != 0) {
    result = ::SendMessageW(reinterpret_cast<HWND>(lParam), kReflectedCommand, wParam, lParam);
    return true;
  }
  if (message == WM_DRAWITEM && wParam != 0) {
    const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
    result = ::SendMessageW(item->hwndItem, kReflectedDrawItem, wParam, lParam);
    return true;
  }
  return false;
}

}  // namespace kit::win32
