/*
 * Shows a button control as a system push button: caption and glyph go from the control to the
 * window, and a click comes back through Command as UserClick.
 */
#include "bit_button_peer.h"

#include "display_scale.h"
#include "glyphs.h"

namespace kit::win32 {

namespace {

constexpr int kGlyphSize = 16;

}  // namespace

BitButtonPeer::BitButtonPeer(TBitBtn& button) : WindowPeer(button) {
  CreateChild(L"BUTTON", WS_TABSTOP | BS_PUSHBUTTON);
  ShowGlyph();
  ShowState();
}

void BitButtonPeer::Rescale() {
  ShowGlyph();
  WindowPeer::Rescale();
}

void BitButtonPeer::ShowGlyph() {
  // The size follows the window's DPI, so Rescale has to make the icon anew: at twice the layout's
  // DPI it is asked for at 32 pixels.
  IconHandle glyph(CreateGlyph(Button().Kind(), Scaled(kGlyphSize, Dpi())));
  if (glyph) ::SendMessageW(Handle(), BM_SETIMAGE, IMAGE_ICON, LPARAM(glyph.Get()));
  // The button shows the new glyph now, no longer the old one.
  glyph_ = std::move(glyph);
}

void BitButtonPeer::ShowOwn(Aspect aspect) {
  if (aspect == Aspect::Caption) ShowText(Handle(), Button().Caption());
}

void BitButtonPeer::Command(WORD code) {
  if (code == BN_CLICKED) Button().UserClick();
}

}  // namespace kit::win32
