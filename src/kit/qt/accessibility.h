#pragma once

#include <QWidget>

#include "../control.h"

namespace kit::qt {

// What a screen reader hears of a control: its name, and for a status text each new text.
void ShowAccessibleName(QWidget& widget, const TControl& control);
// Shows the widget to screen readers as a status line, whose changes they read out. Only a
// widget that no screen reader has asked about yet can become one.
void ShowAsStatus(QWidget& widget);

}  // namespace kit::qt
