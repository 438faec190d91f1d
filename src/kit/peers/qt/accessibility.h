#pragma once

#include <QAccessible>
#include <QWidget>

#include "kit/widgets/control.h"

namespace kit::qt {

// What a screen reader hears of a control: its name, and for a status text each new text.
void ShowAccessibleName(QWidget& widget, const TControl& control);
// Shows the widget to screen readers in the given role, e.g. as a status line, whose changes they
// read out. Only a widget that no screen reader has asked about yet takes it.
void ShowInRole(QWidget& widget, QAccessible::Role role);

}  // namespace kit::qt
