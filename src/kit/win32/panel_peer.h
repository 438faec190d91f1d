#pragma once

#include "../panel.h"
#include "window_peer.h"

namespace kit::win32 {

// A window of our own that holds controls, with a raised bevel; Tab goes into it.
class PanelPeer : public WindowPeer {
 public:
  explicit PanelPeer(TPanel& panel);
  ~PanelPeer() override;

 protected:
  void ShowOwn(Aspect) override {}

 private:
  static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  void Paint();
};

}  // namespace kit::win32
