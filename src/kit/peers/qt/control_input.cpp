#include "control_input.h"

#include <QEvent>
#include <QWidget>

#include "kit/widgets/form.h"

namespace kit::qt {

ControlInput::ControlInput(TControl& control, QWidget& widget)
    : QObject(&widget), control_(control) {
  widget.installEventFilter(this);
}

bool ControlInput::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::FocusIn) control_.Form().FocusEntered(&control_);
  return QObject::eventFilter(watched, event);
}

}  // namespace kit::qt
