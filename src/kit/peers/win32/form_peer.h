#pragma once

#include "kit/widgets/form.h"
#include "window_peer.h"

namespace kit::win32 {

// The top-level window: a fixed dialog frame around a client area of the form's size, centred on
// the screen when first shown. It owns the font that every control of the form uses, and lays the
// form out at the scale of the monitor it is on.
class FormPeer : public WindowPeer {
 public:
  explicit FormPeer(TForm& form);
  ~FormPeer() override;

  void Changed(Aspect aspect) override;
  HFONT Font() const override { return font_; }
  int Dpi() const override { return dpi_; }
  TForm& Form() const { return static_cast<TForm&>(Control()); }
  // The peer of one of our top-level windows, or nothing for any other window.
  static FormPeer* FromWindow(HWND window);
  // Tab, or Shift+Tab when backwards: the focus goes where the form says.
  void MoveFocusByTab(bool backwards);

 protected:
  void ShowOwn(Aspect aspect) override;

 private:
  static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT Respond(UINT message, WPARAM wParam, LPARAM lParam);
  void Activated(WPARAM state);
  SIZE OuterSize(int dpi) const;
  // The font and the icons at the current scale.
  void MakeFont();
  void ShowIcons();
  void DpiChanged(int dpi, const RECT& suggested);
  void RescaleControls(const TControl& parent);
  void Show();
  void OrderTabStops();
  // Gives the focus to the form's focused control, or to the first that takes input when there
  // is none, as the window comes to the front.
  void FocusOnArrival();
  // Puts the focus where the form has moved it: in its focused control, or in the window itself.
  void ShowFocus();

  int dpi_;
  FontHandle ownedFont_;
  HFONT font_ = nullptr;
  IconHandle bigIcon_;
  IconHandle smallIcon_;
  bool shown_ = false;
};

}  // namespace kit::win32
