#pragma once

#include <QLabel>

#include "../label.h"
#include "event_pace.h"
#include "qt_peer.h"

namespace kit::qt {

// A label as wide as its text; "&" marks an accelerator unless the label says otherwise. Screen
// readers hear each new text of an announced label, and those of others at a pace.
class LabelPeer : public WidgetPeer<QLabel> {
 public:
  explicit LabelPeer(TLabel& label);

 protected:
  void ShowBounds() override;
  void ShowOwn(Aspect aspect) override;
  void ShowName(const std::function<void()>& change) override;

 private:
  void ShowCaption();

  TLabel& label_;
  EventPace nameEvents_;
};

}  // namespace kit::qt
