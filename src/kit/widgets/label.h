#pragma once

#include <string>

#include "control.h"
#include "screen_reader_pace.h"

namespace kit {

// A line of text that sizes itself to its caption. Screen readers hear each new text of an
// announced label at once, and those of others at a pace.
class TLabel : public TControl {
 public:
  TLabel(TControl* parent, const ControlSettings& settings);

  // Whether "&" marks the next character as an accelerator instead of standing for itself.
  bool ShowAccelChar() const { return showAccelChar_; }
  void SetShowAccelChar(bool show) {
    if (show == showAccelChar_) return;
    showAccelChar_ = show;
    Notify(Aspect::Caption);
  }

  // Whether a text wider than the label goes on in lines below, the label's width staying as it
  // is set and its height following the text; otherwise the label is as wide as its text.
  bool WordWrap() const { return wordWrap_; }
  void SetWordWrap(bool wrap) {
    if (wrap == wordWrap_) return;
    wordWrap_ = wrap;
    Notify(Aspect::Caption);
  }

  // The control beside the label that it names for a screen reader.
  void SetFocusControl(TControl* control) {
    if (control != nullptr) NameControl(*control);
  }

  // Whether a screen reader reads the new text whenever it changes, as it reads a status line.
  bool Announced() const { return announced_; }
  void SetAnnounced(bool announced);
  // The text that screen readers were last told of.
  const std::string& ToldCaption() const { return toldCaption_; }

 protected:
  void CaptionChanged() override;

 private:
  void Tell();

  bool showAccelChar_ = true;
  bool wordWrap_ = false;
  bool announced_ = false;
  std::string toldCaption_;
  ScreenReaderPace captionPace_;
};

}  // namespace kit
