/*
 * An event filter that tells the form about focus and Enter before the control's widget handles
 * them. Other events pass through untouched.
 */
#include "control_input.h"

#include <QKeyEvent>
#include <QWidget>

#include "kit/widgets/form.h"
#include "qt_peer.h"

namespace kit::qt {

ControlInput::ControlInput(TControl& control, QWidget& widget)
    : QObject(&widget), control_(control) {
  widget.installEventFilter(this);
}

bool ControlInput::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::FocusIn) {
    control_.Form().FocusEntered(&control_);
  } else if (event->type() == QEvent::KeyPress) {
    const auto* key = static_cast<QKeyEvent*>(event);
    const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
    // Both the main and the keypad key count. Returning true ends delivery, so the widget does not
    // act on the same press again.
    if (enter && control_.Form().UserEnter(HeldOf(key->modifiers()))) return true;
  }
  return QObject::eventFilter(watched, event);
}

}  // namespace kit::qt
