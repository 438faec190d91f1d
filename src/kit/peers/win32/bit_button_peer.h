#pragma once

#include "kit/widgets/bit_button.h"
#include "window_peer.h"

namespace kit::win32 {

// A push button with the glyph of its kind beside its caption. Mouse and Space click it; Enter
// goes to the form, which clicks the focused button.
class BitButtonPeer : public WindowPeer {
 public:
  explicit BitButtonPeer(TBitBtn& button);
  ~BitButtonPeer() override { DestroyWindowNow(); }  // before its glyph goes
  void Command(WORD code) override;
  void Rescale() override;

 protected:
  void ShowOwn(Aspect aspect) override;

 private:
  TBitBtn& Button() const { return static_cast<TBitBtn&>(Control()); }
  void ShowGlyph();

  IconHandle glyph_;
};

}  // namespace kit::win32
