/*
 * Shows a button as a system push button and leads both its click notification and the Enter key
 * to UserClick.
 */
#include "bit_button_peer.h"

#include "glyphs.h"

namespace kit::win32 {

BitButtonPeer::BitButtonPeer(TBitBtn& button)
    : WindowPeer(button), glyph_(CreateGlyph(button.Kind())) {
  CreateChild(L"BUTTON", WS_TABSTOP | BS_PUSHBUTTON);
  // The window only borrows the icon, so glyph_ has to keep it for as long as the button shows it.
  if (glyph_) ::SendMessageW(Handle(), BM_SETIMAGE, IMAGE_ICON, LPARAM(glyph_.Get()));
  ShowState();
}

void BitButtonPeer::ShowOwn(Aspect aspect) {
  if (aspect == Aspect::Caption) ShowText(Handle(), Button().Caption());
}

void BitButtonPeer::Command(WORD code) {
  if (code == BN_CLICKED) Button().UserClick();
}

bool BitButtonPeer::ReturnKey() {
  Button().UserClick();
  return true;
}

}  // namespace kit::win32
