#include "application_peer.h"

#include <commctrl.h>

#include "dialog_keys.h"
#include "kit/text/wide_text.h"
#include "kit/widgets/form.h"
#include "window_peer.h"

namespace kit::win32 {

ApplicationPeer::ApplicationPeer() : thread_(::GetCurrentThreadId()) {
  INITCOMMONCONTROLSEX controls{};
  controls.dwSize = sizeof controls;
  controls.dwICC = ICC_STANDARD_CLASSES | ICC_PROGRESS_CLASS;
  ::InitCommonControlsEx(&controls);
}

void ApplicationPeer::Dispatch(MSG& message) {
  if (TranslateDialogKeys(message)) return;
  ::TranslateMessage(&message);
  ::DispatchMessageW(&message);
}

void ApplicationPeer::ProcessMessages() {
  MSG message{};
  while (::PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
    if (message.message == WM_QUIT) {
      quitSeen_ = true;
      continue;
    }
    Dispatch(message);
  }
}

bool ApplicationPeer::WaitAndDispatch() {
  if (quitSeen_) return false;
  MSG message{};
  const BOOL got = ::GetMessageW(&message, nullptr, 0, 0);
  if (got <= 0) {
    quitSeen_ = true;
    return false;
  }
  Dispatch(message);
  return true;
}

void ApplicationPeer::Wake() {
  // A message for the thread itself: it only makes GetMessage return.
  ::PostThreadMessageW(thread_, WM_NULL, 0, 0);
}

namespace {

int ShowBox(const MessageRequest& request, UINT buttons) {
  UINT style = buttons | (request.icon == MessageIcon::Stop ? MB_ICONSTOP : MB_ICONEXCLAMATION);
  HWND owner = nullptr;
  if (request.owner != nullptr) {
    if (WindowPeer* peer = WindowPeer::Of(*request.owner)) owner = peer->Handle();
  } else {
    // The application's own box: every window of the program waits for it.
    style |= MB_TASKMODAL;
  }
  return ::MessageBoxW(owner, windows::Widen(request.text).c_str(),
                       windows::Widen(request.caption).c_str(), style);
}

}  // namespace

void ApplicationPeer::ShowMessageBox(const MessageRequest& request) {
  ShowBox(request, MB_OK);
}

MessageAnswer ApplicationPeer::AskMessageBox(const MessageRequest& request) {
  // The second button, Cancel, is the default; Esc and the close button give IDCANCEL as well.
  return ShowBox(request, MB_OKCANCEL | MB_DEFBUTTON2) == IDOK ? MessageAnswer::Ok
                                                               : MessageAnswer::Cancel;
}

}  // namespace kit::win32
