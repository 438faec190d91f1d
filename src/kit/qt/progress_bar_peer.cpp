#include "progress_bar_peer.h"

#include "value_event_pace.h"

namespace kit::qt {

ProgressBarPeer::ProgressBarPeer(TProgressBar& bar)
    : WidgetPeer(bar), bar_(bar), valueEvents_(Widget()) {
  Widget().setRange(bar.Min(), bar.Max());
  Widget().setTextVisible(false);
  ShowOwn(Aspect::Position);
}

void ProgressBarPeer::ShowOwn(Aspect aspect) {
  if (aspect == Aspect::Position) {
    valueEvents_.Change([this] { Widget().setValue(bar_.Position()); });
  }
}

}  // namespace kit::qt
