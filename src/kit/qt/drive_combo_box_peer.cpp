/*
 * Keeps a Qt combo box and the drive control in step in both directions. Changes of the control
 * arrive in ShowOwn by aspect, while the user's choices and the opening and closing of the list go
 * back through UserChoose and UserDropDown.
 */
#include "drive_combo_box_peer.h"

#include <QAbstractItemView>
#include <QEvent>

namespace kit::qt {

namespace {

// A root "/" labelled "Data" reads "/ [Data]".
QString DriveText(const Drive& drive) {
  const QString root = DisplayText(drive.root);
  return drive.label.empty() ? root : root + QStringLiteral(" [") + DisplayText(drive.label) + u']';
}

}  // namespace

bool VisibilityWatcher::eventFilter(QObject* watched, QEvent* event) {
  const bool shown = event->type() == QEvent::Show;
  // The event is only observed; the base class lets it go on to the list's window.
  if ((shown || event->type() == QEvent::Hide) && OnVisibility) OnVisibility(shown);
  return QObject::eventFilter(watched, event);
}

DriveComboBoxPeer::DriveComboBoxPeer(TDriveComboBox& combo)
    : WidgetPeer(combo), combo_(combo), listWatcher_(new VisibilityWatcher(&Widget())) {
  QComboBox& widget = Widget();
  widget.setMaxVisibleItems(12);
  // The drop-down list lives in a window of its own, made with the view.
  widget.view()->window()->installEventFilter(listWatcher_);
  listWatcher_->OnVisibility = [this](bool shown) { combo_.UserDropDown(shown); };
  // Qt emits activated for a user's choice but not for setCurrentIndex, so showing the control's
  // selection is not reported back as a choice.
  QObject::connect(&widget, &QComboBox::activated, &widget,
                   [this](int index) { combo_.UserChoose(index); });
  ShowItems();
}

DriveComboBoxPeer::~DriveComboBoxPeer() {
  // The watcher belongs to the widget and may see a hide after this body has run, so it must no
  // longer reach the control.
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
  for (const Drive& drive : combo_.Drives()) widget.addItem(DriveText(drive));
  // Set after filling, because Qt selects the first row added to an empty combo box.
  widget.setCurrentIndex(combo_.ItemIndex());
}

bool DriveComboBoxPeer::ListShown() const {
  return Widget().view()->window()->isVisible();
}

void DriveComboBoxPeer::ShowDroppedDown() {
  // Ends here when the list already stands as the control says, as after the user opened it.
  if (combo_.DroppedDown() == ListShown()) return;
  if (combo_.DroppedDown()) {
    Widget().showPopup();
  } else {
    Widget().hidePopup();
  }
}

}  // namespace kit::qt
