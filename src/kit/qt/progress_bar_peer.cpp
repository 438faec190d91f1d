#include "progress_bar_peer.h"

#include <QAccessible>

#include "property_events.h"

namespace kit::qt {

ProgressBarPeer::ProgressBarPeer(TProgressBar& bar)
    : WidgetPeer(bar), bar_(bar), valueEvents_([this] { TellValue(Widget()); }) {
  Widget().setRange(bar.Min(), bar.Max());
  Widget().setTextVisible(false);
  ShowOwn(Aspect::Position);
}

void ProgressBarPeer::ShowOwn(Aspect aspect) {
  if (aspect != Aspect::Position) return;
  const auto show = [this] { Widget().setValue(bar_.Position()); };
  if (!QAccessible::isActive() || valueEvents_.Admit()) {
    show();
  } else {
    ChangeSilently(show);
  }
}

}  // namespace kit::qt
