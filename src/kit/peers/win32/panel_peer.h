#pragma once

#include "accessible_annotation.h"
#include "kit/widgets/panel.h"
#include "window_peer.h"

namespace kit::win32 {

// A window of our own that holds controls, with a raised bevel; Tab goes into it. Screen readers
// take it for a grouping of its controls, not for a window of its own.
class PanelPeer : public WindowPeer {
 public:
  explicit PanelPeer(TPanel& panel);
  ~PanelPeer() override;

 protected:
  void ShowOwn(Aspect) override {}

 private:
  static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  void Paint();

  AccessibleAnnotation role_;
};

}  // namespace kit::win32
