/*
 * Keeps a list of drives and the selected one in step with a linked directory box. A choice by the
 * user sends the box to the directory last visited on that drive, and ShowDriveOf selects the
 * drive of a given directory.
 */
#include "drive_combo_box.h"

#include "application.h"
#include "directory_list_box.h"

namespace kit {

void TDriveComboBox::SetDirList(TDirectoryListBox* dirList) {
  dirList_ = dirList;
  if (dirList_ != nullptr) dirList_->SetDriveCombo(this);
}

void TDriveComboBox::ReadDrives() {
  drives_ = Application->FileSystem().Drives();
  // An old index could point at another drive in the new list.
  itemIndex_ = -1;
  Notify(Aspect::Items);
}

void TDriveComboBox::ShowIndex(int index) {
  if (index == itemIndex_) return;
  itemIndex_ = index;
  Notify(Aspect::Selection);
}

void TDriveComboBox::ShowDriveOf(const std::string& directory) {
  if (drives_.empty()) ReadDrives();
  const std::string root = Application->FileSystem().DriveOf(directory);
  for (std::size_t index = 0; index < drives_.size(); ++index) {
    if (drives_[index].root == root) return ShowIndex(static_cast<int>(index));
  }
  // A root missing from the list is appended so that it can be selected: after three drives it
  // gets index 3.
  drives_.push_back({root, ""});
  Notify(Aspect::Items);
  ShowIndex(static_cast<int>(drives_.size()) - 1);
}

void TDriveComboBox::UserChoose(int index) {
  if (!AcceptsInput() || index < 0 || index >= static_cast<int>(drives_.size())) return;
  droppedDown_ = false;
  ShowIndex(index);
  // Run through Deliver, so a drive that cannot be read is reported and the program goes on.
  Application->Deliver([this, index] {
    const std::string root = drives_[index].root;
    if (dirList_ != nullptr) {
      dirList_->SetDirectory(Application->FileSystem().CurrentDirectoryOfDrive(root));
    }
  });
}

void TDriveComboBox::UserDropDown(bool droppedDown) {
  if (droppedDown == droppedDown_) return;
  droppedDown_ = droppedDown;
  Notify(Aspect::DroppedDown);
}

void TDriveComboBox::Loaded() {
  if (drives_.empty()) ReadDrives();
  if (dirList_ != nullptr && !dirList_->Directory().empty()) ShowDriveOf(dirList_->Directory());
}

}  // namespace kit
