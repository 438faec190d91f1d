#pragma once

#include "kit/widgets/progress_bar.h"
#include "window_peer.h"

namespace kit::win32 {

// The common controls' progress bar over the control's range.
class ProgressBarPeer : public WindowPeer {
 public:
  explicit ProgressBarPeer(TProgressBar& bar);

 protected:
  void ShowOwn(Aspect aspect) override;

 private:
  TProgressBar& Bar() const { return static_cast<TProgressBar&>(Control()); }
};

}  // namespace kit::win32
