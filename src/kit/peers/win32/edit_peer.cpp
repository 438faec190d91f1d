/*
 * Keeps an edit field and its control at the same text, in both directions.
 */
#include "edit_peer.h"

#include "kit/text/wide_text.h"

namespace kit::win32 {

EditPeer::EditPeer(TEdit& edit) : WindowPeer(edit) {
  CreateChild(L"EDIT", WS_TABSTOP | ES_AUTOHSCROLL, WS_EX_CLIENTEDGE);
  ShowState();
}

void EditPeer::ShowOwn(Aspect aspect) {
  if (aspect != Aspect::Text) return;
  // Rewriting text the field already has, as after a keystroke, would put its caret back at the
  // start.
  if (windows::Narrow(WindowText(Handle())) != Edit().Text()) ShowText(Handle(), Edit().Text());
}

void EditPeer::Command(WORD code) {
  if (code == EN_CHANGE) Edit().UserSetText(windows::Narrow(WindowText(Handle())));
}

}  // namespace kit::win32
