/*
 * Lists the drives and keeps the selected one in step with the linked directory list. A choice
 * goes to that list's SetDirectory; once the directory is shown, OnDirectoryShown comes back to
 * ShowDriveOf, which only moves the selection, so the circle ends there.
 */
#include "drive_combo_box.h"

#include <algorithm>
#include <cctype>

#include "directory_list_box.h"
#include "kit/files/drive_letter.h"
#include "kit/join/name_order.h"

namespace kit {

void TDriveComboBox::SetDirList(TDirectoryListBox* dirList) {
  dirList_ = dirList;
  if (dirList_ != nullptr) {
    // Replaces any handler set before, and holds this selector by pointer, so the selector must
    // still exist whenever the list shows a directory.
    dirList_->OnDirectoryShown = [this](const std::string& directory) { ShowDriveOf(directory); };
  }
}

std::string TDriveComboBox::ItemText(const Drive& drive) {
  std::string text = drive.root;
  if (StartsWithDriveLetter(text)) {
    // A root "C:\" labelled "DATA" reads "c: [DATA]". The cast to unsigned char is needed because
    // tolower is undefined for negative values.
    text = std::string{static_cast<char>(std::tolower(static_cast<unsigned char>(text[0])))} + ":";
  }
  if (!drive.label.empty()) text += " [" + drive.label + "]";
  return text;
}

void TDriveComboBox::ReadDrives() {
  drives_ = Context().Files().Drives();
  // Listed as people read names, whatever order the system gives them in.
  std::sort(drives_.begin(), drives_.end(),
            [](const Drive& a, const Drive& b) { return NameBefore(a.root, b.root); });
  // The old index may mean another drive after reading and sorting.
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
  const std::string root = Context().Files().DriveOf(directory);
  for (std::size_t index = 0; index < drives_.size(); ++index) {
    if (drives_[index].root == root) return ShowIndex(static_cast<int>(index));
  }
  // A root missing from the list is added at the end, unsorted and without a label. The peer hears
  // of the new row before it is selected.
  drives_.push_back({root, ""});
  Notify(Aspect::Items);
  ShowIndex(static_cast<int>(drives_.size()) - 1);
}

void TDriveComboBox::UserChoose(int index) {
  if (!AcceptsInput() || index < 0 || index >= static_cast<int>(drives_.size())) return;
  droppedDown_ = false;
  ShowIndex(index);
  Context().Deliver([this, index] {
    // Copied, because SetDirectory can lead back to ShowDriveOf, whose push_back may move the
    // elements of the list.
    const std::string root = drives_[index].root;
    if (dirList_ != nullptr) {
      dirList_->SetDirectory(Context().Files().CurrentDirectoryOfDrive(root));
    }
  });
}

void TDriveComboBox::UserDropDown(bool droppedDown) {
  // A list may always close; only opening it is input that a disabled selector refuses.
  if (droppedDown == droppedDown_ || (droppedDown && !AcceptsInput())) return;
  droppedDown_ = droppedDown;
  Notify(Aspect::DroppedDown);
}

void TDriveComboBox::Loaded() {
  if (drives_.empty()) ReadDrives();
  // An empty directory means the list has shown nothing yet; its handler will report the first
  // one.
  if (dirList_ != nullptr && !dirList_->Directory().empty()) ShowDriveOf(dirList_->Directory());
}

bool TDriveComboBox::UserEscapeKept() {
  if (!droppedDown_) return false;
  // The first Esc only closes the list; the next one is free for the cancel button.
  UserDropDown(false);
  return true;
}

}  // namespace kit
