#include "accessibility.h"

#include <QAccessibleWidget>

#include "qt_peer.h"

namespace kit::qt {

namespace {

constexpr char kStatusProperty[] = "plyweldStatus";

// A widget marked as a status keeps its own name, which follows its text, and takes the
// status role that screen readers watch.
QAccessibleInterface* StatusInterface(const QString&, QObject* object) {
  if (!object->isWidgetType() || !object->property(kStatusProperty).toBool()) return nullptr;
  return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::StatusBar);
}

}  // namespace

void ShowAccessibleName(QWidget& widget, const TControl& control) {
  widget.setAccessibleName(DisplayText(control.AccessibleName()));
}

void ShowAsStatus(QWidget& widget) {
  widget.setProperty(kStatusProperty, true);
  QAccessible::installFactory(StatusInterface);
}

}  // namespace kit::qt
