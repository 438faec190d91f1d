#pragma once

#include "control.h"

namespace kit {

// The standard kinds of button, each with its glyph; a cancel button is clicked by Esc.
enum class TBitBtnKind { bkCustom, bkAll, bkCancel };

// A push button with a glyph beside its caption.
class TBitBtn : public TControl {
 public:
  TBitBtn(TControl* parent, const ControlSettings& settings, TBitBtnKind kind);

  bool TabStop() const override { return true; }
  TBitBtnKind Kind() const { return kind_; }
  // Whether Esc clicks this button.
  bool Cancel() const { return kind_ == TBitBtnKind::bkCancel; }

  TNotifyEvent OnClick;
  // A click by mouse, Space or Enter, or Esc on the cancel button.
  void UserClick();
  // Enter on the focused button clicks it; no button is a default one that Enter clicks from
  // elsewhere.
  bool UserEnterKept() override;

 private:
  TBitBtnKind kind_;
};

}  // namespace kit
