#pragma once

#include <QComboBox>
#include <functional>

#include "../drive_combo_box.h"
#include "qt_peer.h"

namespace kit::qt {

// Says when a watched widget is shown or hidden, whatever showed or hid it.
class VisibilityWatcher : public QObject {
 public:
  explicit VisibilityWatcher(QObject* parent) : QObject(parent) {}

  std::function<void(bool shown)> OnVisibility;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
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
  VisibilityWatcher* listWatcher_;
};

}  // namespace kit::qt
