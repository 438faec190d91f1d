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

  // The control beside the label that it names for a screen reader.
  void SetFocusControl(TControl* control) {
    if (control != nullptr) NameControl(*control);
  }

  // Whether a screen reader reads the new text whenever it changes, as it reads a status line.
  bool Announced() const { return announced_; }
  void SetAnnounced(bool announced);

 protected:
  void CaptionChanged() override;

 private:
  bool showAccelChar_ = true;
  bool announced_ = false;
};

}  // namespace kit
