/*
 * Draws the panel as a raised frame, one pixel wide.
 */
#include "panel_peer.h"

namespace kit::qt {

PanelPeer::PanelPeer(TPanel& panel) : WidgetPeer(panel) {
  Widget().setFrameStyle(QFrame::Panel | QFrame::Raised);
  Widget().setLineWidth(1);
}

}  // namespace kit::qt
