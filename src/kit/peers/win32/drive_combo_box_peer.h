#pragma once

#include "kit/widgets/drive_combo_box.h"
#include "window_peer.h"

namespace kit::win32 {

// A drop-down list of the drives. Opening and closing the list, and choosing a drive, go to the
// control; a drive is chosen once the list is closed on it, or at once when it is not open.
class DriveComboBoxPeer : public WindowPeer {
 public:
  explicit DriveComboBoxPeer(TDriveComboBox& combo);
  void Command(WORD code) override;

 protected:
  void ShowOwn(Aspect aspect) override;

 private:
  TDriveComboBox& Combo() const { return static_cast<TDriveComboBox&>(Control()); }
  RECT Bounds() const override;
  void ShowItems();
  void ChooseShown();
};

}  // namespace kit::win32
