#include "progress_bar_peer.h"

namespace kit::qt {

ProgressBarPeer::ProgressBarPeer(TProgressBar& bar) : WidgetPeer(bar), bar_(bar) {
  Widget().setRange(bar.Min(), bar.Max());
  Widget().setTextVisible(false);
  ShowOwn(Aspect::Position);
}

void ProgressBarPeer::ShowOwn(Aspect aspect) {
  if (aspect == Aspect::Position) Widget().setValue(bar_.Position());
}

}  // namespace kit::qt
