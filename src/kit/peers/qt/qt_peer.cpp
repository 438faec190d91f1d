/*
 * Links the toolkit's controls to their Qt widgets, and translates Shift, Control and Alt between
 * Qt's flags and the toolkit's own struct.
 */
#include "qt_peer.h"

namespace kit::qt {

QWidget* WidgetOf(const TControl& control) {
  // The cast gives null both for a missing peer and for one of another kind.
  auto* peer = dynamic_cast<QtPeer*>(control.Peer());
  return peer != nullptr ? &peer->NativeWidget() : nullptr;
}

HeldModifiers HeldOf(Qt::KeyboardModifiers modifiers) {
  return {.shift = modifiers.testFlag(Qt::ShiftModifier),
          .control = modifiers.testFlag(Qt::ControlModifier),
          .alt = modifiers.testFlag(Qt::AltModifier)};
}

Qt::KeyboardModifiers ModifiersOf(HeldModifiers held) {
  Qt::KeyboardModifiers modifiers;
  modifiers.setFlag(Qt::ShiftModifier, held.shift);
  modifiers.setFlag(Qt::ControlModifier, held.control);
  modifiers.setFlag(Qt::AltModifier, held.alt);
  return modifiers;
}

}  // namespace kit::qt
