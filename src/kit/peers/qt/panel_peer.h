#pragma once

#include <QFrame>

#include "kit/widgets/panel.h"
#include "qt_peer.h"

namespace kit::qt {

// A panel as a frame with a raised bevel.
class PanelPeer : public WidgetPeer<QFrame> {
 public:
  explicit PanelPeer(TPanel& panel);

 protected:
  void ShowOwn(Aspect) override {}
};

}  // namespace kit::qt
