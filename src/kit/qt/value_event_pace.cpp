/*
 * Makes value changes either openly or through ChangeSilently, depending on the time since the
 * last one told. A held-back change starts one timer, at whose end TellNewest reads the value from
 * the widget, so the values in between are skipped.
 */
#include "value_event_pace.h"

#include <QAccessible>

#include "property_events.h"

namespace kit::qt {

ValueEventPace::ValueEventPace(QWidget& widget) : widget_(widget) {
  pending_.setSingleShot(true);
  QObject::connect(&pending_, &QTimer::timeout, &widget_, [this] { TellNewest(); });
}

void ValueEventPace::Change(const std::function<void()>& change) {
  // Without an active screen reader Admit is not even asked, so no timer starts.
  if (!QAccessible::isActive() || Admit()) {
    change();
    return;
  }
  ChangeSilently(change);
}

bool ValueEventPace::Admit() {
  if (pending_.isActive()) return false;
  if (sinceTold_.isValid() && sinceTold_.elapsed() < kIntervalMilliseconds) {
    pending_.start(static_cast<int>(kIntervalMilliseconds - sinceTold_.elapsed()));
    return false;
  }
  sinceTold_.start();
  return true;
}

void ValueEventPace::TellNewest() {
  if (!widget_.isVisible() || !QAccessible::isActive()) return;
  QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(&widget_);
  QAccessibleValueInterface* value = accessible != nullptr ? accessible->valueInterface() : nullptr;
  if (value == nullptr) return;
  // A late telling opens a new interval too, so the next change does not follow it at once.
  sinceTold_.start();
  QAccessibleValueChangeEvent event(&widget_, value->currentValue());
  QAccessible::updateAccessibility(&event);
}

}  // namespace kit::qt
