#pragma once

#include <memory>
#include <string>
#include <vector>

#include "control.h"
#include "dialog_key.h"

namespace kit {

class TBitBtn;

// The outer height of a classic dialog frame at 96 dots per inch: title bar and both borders.
inline constexpr int kDialogFrameHeight = 25;

struct FormSettings {
  std::string Name;
  std::string Caption;
  int ClientWidth = 0;
  int ClientHeight = 0;
  std::string FontName = "MS Sans Serif";
  int FontHeight = 11;  // pixels, so 8 points at 96 dots per inch
};

// A top-level window with a fixed dialog border, centred on the screen. It owns its controls.
class TForm : public TControl {
 public:
  explicit TForm(const FormSettings& settings);
  ~TForm() override;

  // Creates a control owned by this window.
  template <class Control, class... Arguments>
  Control* Create(Arguments&&... arguments) {
    auto control = std::make_unique<Control>(std::forward<Arguments>(arguments)...);
    Control* created = control.get();
    components_.push_back(std::move(control));
    return created;
  }

  int ClientWidth() const { return Width(); }
  // The client height that the outer height leaves inside a classic dialog frame.
  int ClientHeight() const { return height_ - kDialogFrameHeight; }
  // The outer height, title bar and borders included.
  int Height() const override { return height_; }
  void SetHeight(int height);

  const std::string& FontName() const { return fontName_; }
  int FontHeight() const { return fontHeight_; }

  // Every control, depth first, each one's children in tab order.
  std::vector<TControl*> ControlsInTabOrder() const;
  // Every control that Tab stops at, in tab order, depth first.
  std::vector<TControl*> TabOrderedControls() const;
  // The first control in tab order that takes input, or nothing: where the focus starts.
  TControl* FirstFocusable() const { return NextFocusable(nullptr); }
  // The one walk of the focus, which every toolkit asks: the control that Tab reaches after
  // leaving a control and all it contains, wrapping around, or nothing when no other control
  // takes input. From nothing (the window itself has the focus) it reaches the first.
  TControl* NextFocusable(const TControl* leaving) const;
  // The same for Shift+Tab, backwards; from nothing it reaches the last.
  TControl* PreviousFocusable(const TControl* leaving) const;
  // The button that Esc clicks, if any.
  TBitBtn* CancelButton() const;

  // The control that has the focus, or nothing when the window itself has it. Once the window
  // is shown it starts at the first control that takes input; a control that stops taking input
  // (disabled or hidden, itself or a parent) gives it on to where Tab would take it, or to the
  // window itself when no other control takes input. The peers show it there.
  TControl* Focused() const { return focused_; }
  // The toolkit has put the focus in a control, or in the window itself (nothing), whatever put
  // it there: a click, Tab, a label's mnemonic, the window coming to the front again.
  void FocusEntered(TControl* control);

  void Loaded() override;
  void Show();
  // Given by the program that takes the window in, for the window and its controls.
  using TControl::SetContext;

  // Esc without Shift, Ctrl or Alt: goes to the controls that keep it for themselves (an open
  // drop-down list closes), or else clicks the cancel button.
  void UserEscape();
  // Enter: without Shift, Ctrl or Alt it goes to the focused control. True when the control kept
  // it (and acted on it); otherwise the toolkit does with the key what it does by itself.
  bool UserEnter(HeldModifiers held = {});
  // The close box, Alt+F4 or the system menu: asks the application to terminate.
  void UserClose();

  // The text of the window's announced label, which screen readers hear at each change where the
  // focus is; empty when there is none.
  const std::string& Announcement() const { return announcement_; }
  void Announce(std::string text);

 private:
  friend class TControl;

  TControl* Walk(const TControl* leaving, bool backwards) const;
  // A control has stopped taking input: the focus, if it was in there, moves on. Called before
  // the peer shows the change, since a toolkit's control that is disabled or hidden drops the
  // focus wherever the toolkit would put it.
  void InputRefused(const TControl& control);

  int height_;
  std::string fontName_;
  int fontHeight_;
  std::vector<std::unique_ptr<TControl>> components_;
  std::string announcement_;
  TControl* focused_ = nullptr;
};

}  // namespace kit
