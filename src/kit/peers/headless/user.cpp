/*
 * Plays the user's part on a form by calling the controls' User methods. Most functions pass one
 * action straight on; ClickItem first works out the selection a click would leave, and SelectFiles
 * builds a selection from such clicks. Rows and drives given by text are looked up first, and an
 * unknown one throws std::invalid_argument.
 */
#include "user.h"

#include <algorithm>
#include <stdexcept>

#include "kit/widgets/bit_button.h"
#include "kit/widgets/directory_list_box.h"
#include "kit/widgets/drive_combo_box.h"
#include "kit/widgets/edit.h"
#include "kit/widgets/file_list_box.h"
#include "kit/widgets/form.h"

namespace kit::headless {

void Click(TBitBtn& button) {
  button.UserClick();
}

void PressEscape(TForm& form) {
  form.UserEscape();
}

bool PressEnter(TForm& form, HeldModifiers held) {
  return form.UserEnter(held);
}

void Focus(TControl& control) {
  if (control.TabStop() && control.AcceptsInput()) control.Form().FocusEntered(&control);
}

void CloseWindow(TForm& form) {
  form.UserClose();
}

void TypeText(TEdit& edit, const std::string& text) {
  edit.UserSetText(text);
}

void ClickItem(TFileListBox& list, int index, Modifier modifier) {
  // Begins with the present selection, which a Ctrl click changes in one place and the other
  // clicks clear.
  std::vector<bool> selected(list.Count(), false);
  for (int item = 0; item < list.Count(); ++item) selected[item] = list.Selected(item);
  if (modifier == Modifier::Ctrl) {
    selected[index] = !selected[index];
  } else if (modifier == Modifier::Shift && list.ItemIndex() >= 0) {
    std::fill(selected.begin(), selected.end(), false);
    // The range runs either way from the list's item index: with that at 5, a Shift click on 2
    // selects 2 to 5, both ends included.
    const int first = std::min(list.ItemIndex(), index);
    const int last = std::max(list.ItemIndex(), index);
    for (int item = first; item <= last; ++item) selected[item] = true;
  } else {
    // A plain click, or a Shift click while the item index is negative and gives no place to
    // extend from.
    std::fill(selected.begin(), selected.end(), false);
    selected[index] = true;
  }
  list.UserInput(ListInput::Press(MouseButton::Left, index), std::move(selected), index);
}

void SelectFiles(TFileListBox& list, const std::vector<std::string>& names) {
  bool first = true;
  for (const std::string& name : names) {
    const auto found = std::find(list.Items().begin(), list.Items().end(), name);
    // Names before the missing one have already been clicked and stay so.
    if (found == list.Items().end()) throw std::invalid_argument("no such file listed: " + name);
    ClickItem(list, static_cast<int>(found - list.Items().begin()),
              first ? Modifier::None : Modifier::Ctrl);
    first = false;
  }
}

namespace {

// Gives the first row whose text matches exactly, so of two entries with the same text the upper
// one is used.
int DirectoryRow(const TDirectoryListBox& list, const std::string& text) {
  const auto& items = list.Items();
  const auto found = std::find_if(items.begin(), items.end(),
                                  [&](const DirectoryEntry& entry) { return entry.text == text; });
  if (found == items.end()) throw std::invalid_argument("no such directory listed: " + text);
  return static_cast<int>(found - items.begin());
}

}  // namespace

void OpenDirectory(TDirectoryListBox& list, const std::string& text) {
  list.UserOpen(DirectoryRow(list, text));
}

void HighlightDirectory(TDirectoryListBox& list, const std::string& text) {
  list.UserHighlight(DirectoryRow(list, text));
}

void ChooseDrive(TDriveComboBox& combo, const std::string& root) {
  const auto& drives = combo.Drives();
  const auto found = std::find_if(drives.begin(), drives.end(),
                                  [&](const Drive& drive) { return drive.root == root; });
  if (found == drives.end()) throw std::invalid_argument("no such drive listed: " + root);
  // The combo is told the position in its list, not the root.
  combo.UserChoose(static_cast<int>(found - drives.begin()));
}

void DropDown(TDriveComboBox& combo) {
  combo.UserDropDown(true);
}

}  // namespace kit::headless
