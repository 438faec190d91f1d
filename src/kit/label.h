#pragma once

#include "control.h"

namespace kit {

// A line of text that sizes itself to its caption.
class TLabel : public TControl {
 public:
  TLabel(TControl* parent, const ControlSettings& settings)
      : TControl(parent, ControlKind::Label, settings) {}

  // Whether "&" marks the next character as an accelerator instead of standing for itself.
  bool ShowAccelChar() const { return showAccelChar_; }
  void SetShowAccelChar(bool show) {
    if (show == showAccelChar_) return;
    showAccelChar_ = show;
    Notify(Aspect::Caption);
  }

 private:
  bool showAccelChar_ = true;
};

}  // namespace kit
