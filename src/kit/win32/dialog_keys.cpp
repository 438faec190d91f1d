/*
 * Takes Esc and Enter out of the key messages of a form's windows before the system's dialog
 * handling sees them.
 */
#include "dialog_keys.h"

#include "../application.h"
#include "child_messages.h"
#include "form_peer.h"

namespace kit::win32 {

namespace {

// The context code of a key message, set while Alt is down.
constexpr LPARAM kAltHeld = LPARAM{1} << 29;

bool IsKeyDown(const MSG& message) {
  return message.message == WM_KEYDOWN || message.message == WM_SYSKEYDOWN;
}

bool ShiftOrControlHeld() {
  return ::GetKeyState(VK_SHIFT) < 0 || ::GetKeyState(VK_CONTROL) < 0;
}

}  // namespace

bool TranslateDialogKeys(MSG& message) {
  if (message.hwnd == nullptr) return false;
  // The message may be meant for a child control, but a form is found by its top-level window.
  HWND root = ::GetAncestor(message.hwnd, GA_ROOT);
  FormPeer* form = FormPeer::FromWindow(root);
  if (form == nullptr) return false;

  // With no control focused, keys come to the window as system keys; Alt is then not held.
  if (IsKeyDown(message) && message.wParam == VK_ESCAPE && !(message.lParam & kAltHeld) &&
      !ShiftOrControlHeld()) {
    Application->Deliver([form] { form->Form().UserEscape(); });
    return true;
  }
  if (message.message == WM_KEYDOWN && message.wParam == VK_RETURN && !ShiftOrControlHeld()) {
    // A nonzero answer means the focused control used the key up; after zero the dialog handling
    // below still gets it.
    if (::SendMessageW(::GetFocus(), kReturnKey, 0, 0) != 0) return true;
  }
  return ::IsDialogMessageW(root, &message) != FALSE;
}

}  // namespace kit::win32
