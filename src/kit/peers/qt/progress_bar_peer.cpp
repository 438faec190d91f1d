#include "progress_bar_peer.h"

#include "property_events.h"

namespace kit::qt {

ProgressBarPeer::ProgressBarPeer(TProgressBar& bar) : WidgetPeer(bar), bar_(bar) {
  Widget().setRange(bar.Min(), bar.Max());
  Widget().setTextVisible(false);
  ShowOwn(Aspect::Position);
}

void ProgressBarPeer::ShowOwn(Aspect aspect) {
  if (aspect == Aspect::Position) ChangeSilently([this] { ShowPosition(); });
  if (aspect == Aspect::Told) TellValue(Widget());
}

// A bar paints itself at once when its value changes visibly, while a run moves it many times
// between two looks at events: it is painted with the rest of the window when events are next
// looked at, and only as it is then.
void ProgressBarPeer::ShowPosition() {
  QProgressBar& widget = Widget();
  widget.setUpdatesEnabled(false);
  widget.setValue(bar_.Position());
  // Enabled again, the bar asks to be painted at the next look.
  widget.setUpdatesEnabled(true);
}

}  // namespace kit::qt
