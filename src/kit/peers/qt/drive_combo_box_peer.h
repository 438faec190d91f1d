#pragma once

#include <QComboBox>
#include <functional>

#include "kit/widgets/drive_combo_box.h"
#include "qt_peer.h"

namespace kit::qt {

// Watches a combo box's drop-down list: says when its window is shown or hidden, whatever
// showed or hid it, and keeps the Esc that closes it from reaching the window's shortcuts too.
class DropDownWatcher : public QObject {
 public:
  explicit DropDownWatcher(QComboBox& combo);

  std::function<void(bool shown)> OnVisibility;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QWidget& list_;
};

// The drive selector: one row per drive. Choosing a row and opening or closing the list go to the
// control; the list can close by a choice, by Esc or by a click elsewhere, so its window is
// watched rather than the combo box's own calls.
class DriveComboBoxPeer : public WidgetPeer<QComboBox> {
 public:
  explicit DriveComboBoxPeer(TDriveComboBox& combo);
  ~DriveComboBoxPeer() override;

 protected:
  void ShowOwn(Aspect aspect) override;

 private:
  void ShowItems();
  void ShowDroppedDown();
  bool ListShown() const;

  TDriveComboBox& combo_;
  DropDownWatcher* listWatcher_;
};

}  // namespace kit::qt
