#pragma once

#include <QLabel>

#include "../label.h"
#include "qt_peer.h"

namespace kit::qt {

// A label as wide as its text; "&" marks an accelerator unless the label says otherwise.
class LabelPeer : public WidgetPeer<QLabel> {
 public:
  explicit LabelPeer(TLabel& label);

 protected:
  void ShowBounds() override;
  void ShowOwn(Aspect aspect) override;

 private:
  void ShowCaption();

  TLabel& label_;
};

}  // namespace kit::qt
