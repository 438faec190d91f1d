#pragma once

#include "../form.h"
#include "window_peer.h"

namespace kit::win32 {

// The top-level window: a fixed dialog frame around a client area of the form's size, centred on
// the screen when first shown. It owns the font that every control of the form uses.
class FormPeer : public WindowPeer {
 public:
  explicit FormPeer(TForm& form);
  ~FormPeer() override;

  void Changed(Aspect aspect) override;
  HFONT Font() const { return font_; }
  TForm& Form() const { return static_cast<TForm&>(Control()); }
  // The peer of one of our top-level windows, or nothing for any other window.
  static FormPeer* FromWindow(HWND window);

 protected:
  void ShowOwn(Aspect aspect) override;

 private:
  static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT Respond(UINT message, WPARAM wParam, LPARAM lParam);
  void Activated(WPARAM state);
  SIZE OuterSize() const;
  void Show();
  void OrderTabStops();
  void FocusFirst();

  FontHandle ownedFont_;
  HFONT font_ = nullptr;
  IconHandle bigIcon_;
  IconHandle smallIcon_;
  // The control that had the focus when the window was last deactivated, to give it back.
  HWND lastFocus_ = nullptr;
  bool shown_ = false;
};

}  // namespace kit::win32
