#pragma once

#include "kit/widgets/label.h"
#include "live_region.h"
#include "window_peer.h"

namespace kit::win32 {

// A static text that is as wide as its text; "&" marks an accelerator unless the label says not.
class LabelPeer : public WindowPeer {
 public:
  explicit LabelPeer(TLabel& label);

 protected:
  void ShowOwn(Aspect aspect) override;

 private:
  TLabel& Label() const { return static_cast<TLabel&>(Control()); }
  RECT Bounds() const override;

  LiveRegion liveRegion_;
};

}  // namespace kit::win32
