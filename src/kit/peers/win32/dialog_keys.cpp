#include "dialog_keys.h"

#include "form_peer.h"
#include "kit/widgets/dialog_key.h"

namespace kit::win32 {

namespace {

constexpr LPARAM kAltHeld = LPARAM{1} << 29;

bool IsKeyDown(const MSG& message) {
  return message.message == WM_KEYDOWN || message.message == WM_SYSKEYDOWN;
}

// With no control focused, keys come to the window as system keys; Alt is then not held.
HeldModifiers HeldWith(const MSG& message) {
  return {.shift = ::GetKeyState(VK_SHIFT) < 0,
          .control = ::GetKeyState(VK_CONTROL) < 0,
          .alt = (message.lParam & kAltHeld) != 0};
}

}  // namespace

bool TranslateDialogKeys(MSG& message) {
  if (message.hwnd == nullptr) return false;
  HWND root = ::GetAncestor(message.hwnd, GA_ROOT);
  FormPeer* form = FormPeer::FromWindow(root);
  if (form == nullptr) return false;

  if (IsKeyDown(message) && message.wParam == VK_ESCAPE && ActsAsDialogKey(HeldWith(message))) {
    form->Form().UserEscape();
    return true;
  }
  // Not along the order of the windows, as the dialog manager would take it (Ctrl+Tab as well).
  if (message.message == WM_KEYDOWN && message.wParam == VK_TAB) {
    form->MoveFocusByTab(::GetKeyState(VK_SHIFT) < 0);
    return true;
  }
  // Enter that the form leaves goes to the dialog manager, as the rest: an open drive list closes
  // on it.
  if (message.message == WM_KEYDOWN && message.wParam == VK_RETURN &&
      form->Form().UserEnter(HeldWith(message))) {
    return true;
  }
  return ::IsDialogMessageW(root, &message) != FALSE;
}

}  // namespace kit::win32
