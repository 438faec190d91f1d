/*
 * Shows each new position through ChangeSilently and tells screen readers the value separately,
 * when the control sends Aspect::Told.
 */
#include "progress_bar_peer.h"

#include "property_events.h"

namespace kit::qt {

ProgressBarPeer::ProgressBarPeer(TProgressBar& bar) : WidgetPeer(bar), bar_(bar) {
  Widget().setRange(bar.Min(), bar.Max());
  Widget().setTextVisible(false);
  ShowOwn(Aspect::Position);
}

void ProgressBarPeer::ShowOwn(Aspect aspect) {
  if (aspect == Aspect::Position) ChangeSilently([this] { Widget().setValue(bar_.Position()); });
  if (aspect == Aspect::Told) TellValue(Widget());
}

}  // namespace kit::qt
