#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "control.h"
#include "kit/files/byte_count.h"
#include "kit/files/directory_watch.h"
#include "list_input.h"

namespace kit {

// The files of one directory, sorted, with multiple selection. It raises OnChange after each
// reading of its directory; a click or a selection change by the user raises OnClick and, when
// the item with the focus rectangle has moved, OnChange as well.
class TFileListBox : public TControl {
 public:
  TFileListBox(TControl* parent, const ControlSettings& settings)
      : TControl(parent, ControlKind::FileListBox, settings) {}

  bool TabStop() const override { return true; }
  int ItemHeight() const { return itemHeight_; }
  void SetItemHeight(int height) { itemHeight_ = height; }
  bool MultiSelect() const { return multiSelect_; }
  void SetMultiSelect(bool multiSelect) { multiSelect_ = multiSelect; }

  const std::string& Directory() const { return directory_; }
  // Reads the files of a directory into the list, with nothing selected.
  void SetDirectory(const std::string& directory);
  // Reads the current directory again.
  void Update();

  // The size of the file at a path, as the listing told it and the changes to the directory's
  // files told since (read once for each event of the list, EventSerial): no call to the system
  // for a listed file that did not change. Looked up by its path where the list cannot tell (a
  // link, a file of another directory, a system that keeps no watch). None where there is none.
  std::optional<ByteCount> SizeOf(const std::string& path);

  int Count() const { return static_cast<int>(items_.size()); }
  const std::vector<std::string>& Items() const { return items_; }
  bool Selected(int index) const { return selected_.at(index); }
  const std::vector<bool>& Selection() const { return selected_; }
  // Selects exactly the items of these names, the focus rectangle on the first, and raises OnChange
  // as a new selection does; returns the names that are not in the list.
  std::vector<std::string> SelectNames(const std::vector<std::string>& names);
  // The item with the focus rectangle, or -1.
  int ItemIndex() const { return itemIndex_; }
  // What a screen reader hears after an item's name while it is under the cursor: whether it is
  // selected, then what the window announces (the total of the selection).
  std::string ItemDescription(int index) const;

  // New for each reading of the directory, each selection made by the program and each input of
  // the user: the OnClick and OnChange that one of them raises see the same number.
  std::uint64_t EventSerial() const { return eventSerial_; }
  // How many times the directory has been read.
  std::uint64_t Readings() const { return readings_; }

  TNotifyEvent OnChange;
  TNotifyEvent OnClick;
  // The user's input on the list, and the selection and the item with the focus rectangle that
  // the toolkit's list has made of it. A row pressed with the left button is a click, whatever
  // the selection: it raises OnClick and, with a new item, OnChange. Any other input (a key, a
  // drag, another button, a press where there is no row) raises them only when the selection
  // differs.
  void UserInput(const ListInput& input, std::vector<bool> selected, int itemIndex);
  // Enter in the list does nothing: it reaches no button.
  bool UserEnterKept() override { return true; }

 private:
  bool PressesRow(const ListInput& input) const;
  void Change();
  std::string PathOf(const std::string& name) const;
  void ReadChanges();

  int itemHeight_ = 16;
  bool multiSelect_ = false;
  std::string directory_;
  std::vector<std::string> items_;
  std::vector<bool> selected_;
  int itemIndex_ = -1;
  int lastChangeIndex_ = -1;
  std::uint64_t eventSerial_ = 0;
  std::uint64_t readings_ = 0;
  // Each item's size as far as the listing and the watch tell it: none where the file is gone;
  // an item that is not `listed` is looked up by its path.
  struct ItemSize {
    std::optional<ByteCount> bytes;
    bool listed = false;
  };
  std::vector<ItemSize> sizes_;
  std::unordered_map<std::string, int> indexes_;
  std::unique_ptr<DirectoryWatch> watch_;
  std::optional<std::uint64_t> changesReadAt_;
};

}  // namespace kit
