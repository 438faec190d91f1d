/*
 * Holds the text of an input field and notifies only when the program changes it to something
 * different. Text from the user is stored without a notice, and dropped while the control accepts
 * no input.
 */
#pragma once

#include <string>

#include "control.h"

namespace kit {

// A one-line text field.
class TEdit : public TControl {
 public:
  TEdit(TControl* parent, const ControlSettings& settings, std::string text)
      : TControl(parent, ControlKind::Edit, settings), text_(std::move(text)) {}

  bool TabStop() const override { return true; }
  const std::string& Text() const { return text_; }
  void SetText(std::string text) {
    if (text == text_) return;
    text_ = std::move(text);
    Notify(Aspect::Text);
  }
  // The user has edited the text.
  void UserSetText(std::string text) {
    if (AcceptsInput()) text_ = std::move(text);
  }

 private:
  std::string text_;
};

}  // namespace kit
