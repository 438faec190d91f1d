/*
 * Carries text both ways between a system edit control and its model.
 */
#include "edit_peer.h"

#include "../windows/wide_text.h"

namespace kit::win32 {

EditPeer::EditPeer(TEdit& edit) : WindowPeer(edit) {
  CreateChild(L"EDIT", WS_TABSTOP | ES_AUTOHSCROLL, WS_EX_CLIENTEDGE);
  ShowState();
}

void EditPeer::Changed(Aspect aspect) {
  if (aspect == Aspect::Caption) return;  // an edit shows its text, not a caption
  if (aspect != Aspect::Text) return WindowPeer::Changed(aspect);
  // Setting the text puts the caret back at the start, so text that already matches, such as what
  // was just typed, is left alone.
  if (windows::Narrow(WindowText(Handle())) != Edit().Text()) ShowText(Handle(), Edit().Text());
}

void EditPeer::Command(WORD code) {
  if (code == EN_CHANGE) Edit().UserSetText(windows::Narrow(WindowText(Handle())));
}

}  // namespace kit::win32
