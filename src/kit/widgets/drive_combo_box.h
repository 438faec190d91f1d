#pragma once

#include <string>
#include <vector>

#include "control.h"
#include "kit/files/file_system.h"

namespace kit {

class TDirectoryListBox;

// The drives present. Choosing one moves the linked directory list to that drive's current
// directory; a drive that is not ready raises, and the lists keep the old directory.
class TDriveComboBox : public TControl {
 public:
  TDriveComboBox(TControl* parent, const ControlSettings& settings)
      : TControl(parent, ControlKind::DriveComboBox, settings) {}

  bool TabStop() const override { return true; }
  // Links the directory list, which from then on tells this selector its drive.
  void SetDirList(TDirectoryListBox* dirList);

  const std::vector<Drive>& Drives() const { return drives_; }
  // How a drive reads in the list: "c: [label]" for a drive letter, else its root, as "/home".
  static std::string ItemText(const Drive& drive);
  // The drive shown, or -1.
  int ItemIndex() const { return itemIndex_; }
  // Shows the drive that holds a directory, without moving any list.
  void ShowDriveOf(const std::string& directory);
  bool DroppedDown() const { return droppedDown_; }

  // The user has chosen a drive from the list.
  void UserChoose(int index);
  // The user has opened or closed the drop-down list.
  void UserDropDown(bool droppedDown);

  void Loaded() override;
  // An open list keeps Esc, and closes.
  bool UserEscapeKept() override;

 private:
  void ReadDrives();
  void ShowIndex(int index);

  TDirectoryListBox* dirList_ = nullptr;
  std::vector<Drive> drives_;
  int itemIndex_ = -1;
  bool droppedDown_ = false;
};

}  // namespace kit
