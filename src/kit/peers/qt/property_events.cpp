/*
 * Reports name and description changes to the accessibility bus as signals built here, while value
 * changes go out as an ordinary Qt event. ChangeName and ChangeDescription run their change inside
 * ChangeSilently, which holds back Qt's own events, and only then send the new text. The Tell
 * functions change nothing and report the present state. No signal is sent while accessibility is
 * inactive.
 */
#include "property_events.h"

#include <QAccessible>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>

namespace kit::qt {

namespace {

// Sent on the connection that Qt keeps to the accessibility bus, from the object's own path, so
// that screen readers take it for Qt's.
void SendPropertyChange(QAccessibleInterface& object, const QString& property,
                        const QString& value) {
  QDBusConnection bus(QStringLiteral("a11y"));
  if (!bus.isConnected()) return;
  QDBusMessage signal = QDBusMessage::createSignal(
      QStringLiteral("/org/a11y/atspi/accessible/") +
          QString::number(QAccessible::uniqueId(&object)),
      QStringLiteral("org.a11y.atspi.Event.Object"), QStringLiteral("PropertyChange"));
  // The argument order is part of the signal's signature, siiva{sv}: property, two integers, the
  // new text as a variant, and a property map, empty here. A bare string in place of the
  // QDBusVariant would change that signature.
  signal << property << 0 << 0 << QVariant::fromValue(QDBusVariant(value)) << QVariantMap();
  bus.send(signal);
}

}  // namespace

void ChangeSilently(const std::function<void()>& change) {
  // Without a handler Qt hands each event to the platform; one that drops them stands in.
  const QAccessible::UpdateHandler previous =
      QAccessible::installUpdateHandler([](QAccessibleEvent*) {});
  change();
  // Putting back the previous handler, not a default, lets calls nest: after an inner call the
  // outer one still drops events.
  QAccessible::installUpdateHandler(previous);
}

void ChangeName(QWidget& widget, const std::function<void()>& change) {
  QAccessibleInterface* accessible =
      QAccessible::isActive() ? QAccessible::queryAccessibleInterface(&widget) : nullptr;
  if (accessible == nullptr) {
    change();
    return;
  }
  const QString before = accessible->text(QAccessible::Name);
  ChangeSilently(change);
  const QString after = accessible->text(QAccessible::Name);
  // Comparing what the interface reports before and after means a change that leaves the name
  // alone sends nothing.
  if (after != before) SendPropertyChange(*accessible, QStringLiteral("accessible-name"), after);
}

void ChangeDescription(QWidget& widget, const QString& description) {
  if (widget.accessibleDescription() == description) return;
  ChangeSilently([&] { widget.setAccessibleDescription(description); });
  if (!QAccessible::isActive()) return;
  if (QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(&widget)) {
    SendPropertyChange(*accessible, QStringLiteral("accessible-description"), description);
  }
}

void TellName(QWidget& widget) {
  if (!widget.isVisible() || !QAccessible::isActive()) return;
  if (QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(&widget)) {
    SendPropertyChange(*accessible, QStringLiteral("accessible-name"),
                       accessible->text(QAccessible::Name));
  }
}

void TellValue(QWidget& widget) {
  if (!widget.isVisible() || !QAccessible::isActive()) return;
  QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(&widget);
  QAccessibleValueInterface* value = accessible != nullptr ? accessible->valueInterface() : nullptr;
  if (value == nullptr) return;
  // This passes through the installed update handler, so inside ChangeSilently it would be
  // dropped, unlike the signals sent directly.
  QAccessibleValueChangeEvent event(&widget, value->currentValue());
  QAccessible::updateAccessibility(&event);
}

void TellItemDescriptionChanged(QWidget& list, int row) {
  if (!QAccessible::isActive()) return;
  QAccessibleInterface* view = QAccessible::queryAccessibleInterface(&list);
  // A row without an item ends the call quietly at the null check.
  QAccessibleInterface* item = view != nullptr ? view->child(row) : nullptr;
  if (item == nullptr) return;
  SendPropertyChange(*item, QStringLiteral("accessible-description"),
                     item->text(QAccessible::Description));
}

}  // namespace kit::qt
