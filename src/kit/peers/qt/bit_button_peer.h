#pragma once

#include <QPushButton>

#include "kit/widgets/bit_button.h"
#include "qt_peer.h"

namespace kit::qt {

// A push button that Space and Enter click while it has the focus.
class KeyboardButton : public QPushButton {
 public:
  explicit KeyboardButton(QWidget* parent) : QPushButton(parent) {}

 protected:
  void keyPressEvent(QKeyEvent* event) override;
};

// A button with the style's standard glyph for its kind.
class BitButtonPeer : public WidgetPeer<KeyboardButton> {
 public:
  explicit BitButtonPeer(TBitBtn& button);

 protected:
  void ShowOwn(Aspect aspect) override;

 private:
  TBitBtn& button_;
};

}  // namespace kit::qt
