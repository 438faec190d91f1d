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
  // The user has edited the text. A toolkit may report the program's own text as an edit (a
  // Win32 edit does): the same text again is no edit.
  void UserSetText(std::string text) {
    if (!AcceptsInput() || text == text_) return;
    text_ = std::move(text);
    typed_ = true;
  }
  // Whether the user has edited the text; the program's own texts never count.
  bool Typed() const { return typed_; }
  // Enter in the field does nothing: it reaches no button.
  bool UserEnterKept() override { return true; }

 private:
  std::string text_;
  bool typed_ = false;
};

}  // namespace kit
