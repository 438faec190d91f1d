#include "panel_peer.h"

namespace kit::qt {

PanelPeer::PanelPeer(TPanel& panel) : WidgetPeer(panel) {
  Widget().setFrameStyle(QFrame::Panel | QFrame::Raised);
  Widget().setLineWidth(1);
  // Qt shows a frame as a window of its own, and screen readers follow no focus in a window
  // that is never active: the panel only groups the controls on it.
  ShowInRole(Widget(), QAccessible::Grouping);
}

}  // namespace kit::qt
