#pragma once

#include <QObject>

#include "kit/widgets/control.h"

namespace kit::qt {

// Watches a control's widget for the input that is the form's to decide: the focus coming in,
// whatever brought it, and Enter, which the form hands to the focused control before the widget
// sees it. Enter that the control leaves goes on to the widget, as Qt would deliver it.
class ControlInput : public QObject {
 public:
  // Owned by the widget it watches.
  ControlInput(TControl& control, QWidget& widget);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  TControl& control_;
};

}  // namespace kit::qt
