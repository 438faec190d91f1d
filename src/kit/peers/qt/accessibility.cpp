#include "accessibility.h"

#include <QAbstractItemView>
#include <QAccessibleWidget>
#include <QComboBox>
#include <QLabel>

#include "display_text.h"

namespace kit::qt {

namespace {

constexpr char kRoleProperty[] = "plyweldAccessibleRole";

// A widget marked with a role keeps its own name and states, and is shown in that role in place
// of the one Qt gives its class (a plain widget is a filler, a frame a window of its own).
QAccessibleInterface* MarkedRoleInterface(const QString&, QObject* object) {
  if (!object->isWidgetType()) return nullptr;
  const QVariant role = object->property(kRoleProperty);
  if (!role.isValid()) return nullptr;
  return new QAccessibleWidget(static_cast<QWidget*>(object),
                               static_cast<QAccessible::Role>(role.toInt()));
}

// On Linux Qt names a combo box by the item it shows and leaves what it is for to a label whose
// buddy it is; a label that is never shown gives it one. The parent widget owns it. The list that
// drops down takes the focus of its own and is named too.
void ShowComboBoxName(QComboBox& combo, const QString& name) {
  combo.view()->setAccessibleName(name);
  const QString labelName = combo.objectName() + QStringLiteral("Label");
  auto* label = combo.parentWidget()->findChild<QLabel*>(labelName, Qt::FindDirectChildrenOnly);
  if (label == nullptr) {
    label = new QLabel(combo.parentWidget());
    label->setObjectName(labelName);
    label->setBuddy(&combo);
    label->hide();
  }
  label->setText(name);
}

}  // namespace

void ShowAccessibleName(QWidget& widget, const TControl& control) {
  const QString name = DisplayText(control.AccessibleName());
  widget.setAccessibleName(name);
  auto* combo = qobject_cast<QComboBox*>(&widget);
  if (combo != nullptr && combo->parentWidget() != nullptr) ShowComboBoxName(*combo, name);
}

void ShowInRole(QWidget& widget, QAccessible::Role role) {
  widget.setProperty(kRoleProperty, static_cast<int>(role));
  QAccessible::installFactory(MarkedRoleInterface);
  // The interface made before the mark is dropped, so that the next one is made by the factory.
  if (QAccessibleInterface* made = QAccessible::queryAccessibleInterface(&widget)) {
    QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(made));
  }
}

}  // namespace kit::qt
