/*
 * Keeps a combo box and its drive control in step in both directions. User choices and the list's
 * appearing or vanishing go to the control, and the control's changes come back through ShowOwn.
 * The popup is observed by an event filter whose callback the peer sets, and must clear before it
 * goes.
 */
#include "drive_combo_box_peer.h"

#include <QAbstractItemView>
#include <QEvent>
#include <QKeyEvent>

namespace kit::qt {

DropDownWatcher::DropDownWatcher(QComboBox& combo)
    : QObject(&combo), list_(*combo.view()->window()) {
  // The list lives in a window of its own, made with the view.
  list_.installEventFilter(this);
  // Key events go to the view rather than to its window, so both are filtered.
  combo.view()->installEventFilter(this);
}

bool DropDownWatcher::eventFilter(QObject* watched, QEvent* event) {
  if (watched == &list_ && (event->type() == QEvent::Show || event->type() == QEvent::Hide)) {
    if (OnVisibility) OnVisibility(event->type() == QEvent::Show);
  } else if (event->type() == QEvent::ShortcutOverride && list_.isVisible() &&
             static_cast<QKeyEvent*>(event)->matches(QKeySequence::Cancel)) {
    // The list closes on this key; some Qt versions leave it unclaimed, and the window's Esc
    // shortcut would then click the cancel button as well.
    event->accept();
  }
  return QObject::eventFilter(watched, event);
}

DriveComboBoxPeer::DriveComboBoxPeer(TDriveComboBox& combo)
    : WidgetPeer(combo), combo_(combo), listWatcher_(new DropDownWatcher(Widget())) {
  QComboBox& widget = Widget();
  widget.setMaxVisibleItems(12);
  listWatcher_->OnVisibility = [this](bool shown) { combo_.UserDropDown(shown); };
  // The activated signal comes from a user's choice only, so setting the index in code is not
  // reported back.
  QObject::connect(&widget, &QComboBox::activated, &widget,
                   [this](int index) { combo_.UserChoose(index); });
  ShowItems();
}

DriveComboBoxPeer::~DriveComboBoxPeer() {
  // The watcher belongs to the combo box and can outlive this part of the peer; a later hide would
  // otherwise call into a destroyed object.
  listWatcher_->OnVisibility = nullptr;
}

void DriveComboBoxPeer::ShowOwn(Aspect aspect) {
  switch (aspect) {
    case Aspect::Items:
      ShowItems();
      break;
    case Aspect::Selection:
      Widget().setCurrentIndex(combo_.ItemIndex());
      break;
    case Aspect::DroppedDown:
      ShowDroppedDown();
      break;
    default:
      break;
  }
}

void DriveComboBoxPeer::ShowItems() {
  QComboBox& widget = Widget();
  widget.clear();
  for (const Drive& drive : combo_.Drives())
    widget.addItem(DisplayText(TDriveComboBox::ItemText(drive)));
  // Adding to an empty box can select the first row, so the index is set last; -1 shows no choice.
  widget.setCurrentIndex(combo_.ItemIndex());
}

bool DriveComboBoxPeer::ListShown() const {
  return Widget().view()->window()->isVisible();
}

void DriveComboBoxPeer::ShowDroppedDown() {
  // When the user opened or closed the list, the control already agrees with it, and stopping here
  // avoids toggling the popup again.
  if (combo_.DroppedDown() == ListShown()) return;
  if (combo_.DroppedDown()) {
    Widget().showPopup();
  } else {
    Widget().hidePopup();
  }
}

}  // namespace kit::qt
