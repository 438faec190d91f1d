/*
 * Passes a click or Enter to OnClick through the context's Deliver, which handles whatever the
 * handler throws.
 */
#include "bit_button.h"

namespace kit {

namespace {

ControlSettings WithKindCaption(ControlSettings settings, TBitBtnKind kind) {
  if (settings.Caption.empty() && kind == TBitBtnKind::bkCancel) settings.Caption = "Cancel";
  return settings;
}

}  // namespace

TBitBtn::TBitBtn(TControl* parent, const ControlSettings& settings, TBitBtnKind kind)
    : TControl(parent, ControlKind::BitButton, WithKindCaption(settings, kind)), kind_(kind) {}

void TBitBtn::UserClick() {
  if (!AcceptsInput()) return;
  Context().Deliver([this] {
    if (OnClick) OnClick(this);
  });
}

bool TBitBtn::UserEnterKept() {
  UserClick();
  // Kept even when the click was refused, so the toolkit never acts on it too.
  return true;
}

}  // namespace kit
