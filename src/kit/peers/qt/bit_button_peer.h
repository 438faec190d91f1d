#pragma once

#include <QPushButton>

#include "kit/widgets/bit_button.h"
#include "qt_peer.h"

namespace kit::qt {

// A button with the style's standard glyph for its kind. Space clicks it as Qt's button does;
// Enter goes to the form, which clicks the focused button.
class BitButtonPeer : public WidgetPeer<QPushButton> {
 public:
  explicit BitButtonPeer(TBitBtn& button);

 protected:
  void ShowOwn(Aspect aspect) override;

 private:
  TBitBtn& button_;
};

}  // namespace kit::qt
