#pragma once

#include <functional>
#include <string>
#include <vector>

#include "control.h"

namespace kit {

class TFileListBox;

struct DirectoryEntry {
  std::string text;   // a root's path, or one directory's name
  std::string path;   // its full path
  int level = 0;      // depth of indentation
  bool open = false;  // the current directory or one of its ancestors
};

// The current directory as a path from the root, followed by its subdirectories. Opening an entry
// makes it the current directory of the list and of the process and hands it to the file list.
class TDirectoryListBox : public TControl {
 public:
  TDirectoryListBox(TControl* parent, const ControlSettings& settings)
      : TControl(parent, ControlKind::DirectoryListBox, settings) {}

  bool TabStop() const override { return true; }
  int ItemHeight() const { return itemHeight_; }
  void SetItemHeight(int height) { itemHeight_ = height; }
  void SetFileList(TFileListBox* fileList) { fileList_ = fileList; }
  // Told each directory the list comes to show; the drive selector linked to the list shows
  // its drive.
  std::function<void(const std::string& directory)> OnDirectoryShown;

  // The full path of the current directory, as the system reports it.
  const std::string& Directory() const { return directory_; }
  // Makes a directory current; a failure raises and leaves everything as it was.
  void SetDirectory(const std::string& directory);
  const std::vector<DirectoryEntry>& Items() const { return items_; }
  // The row of the current directory, where the highlight starts: the deepest open entry, or -1.
  int CurrentIndex() const;
  // The highlighted row, which Enter opens, or -1.
  int ItemIndex() const { return itemIndex_; }
  // How far each level of entries stands in from the one above, in the layout's pixels.
  static constexpr int kIndentPerLevel = 7;

  // The user has opened an entry by double click or Enter.
  void UserOpen(int index);
  // The toolkit's list has moved the highlight to a row (-1: to none), by a key or a click.
  void UserHighlight(int index);
  // Enter opens the highlighted entry.
  bool UserEnterKept() override;

  void Loaded() override;

 private:
  std::vector<DirectoryEntry> ReadEntries(const std::string& directory) const;

  int itemHeight_ = 16;
  TFileListBox* fileList_ = nullptr;
  std::string directory_;
  std::vector<DirectoryEntry> items_;
  int itemIndex_ = -1;
};

}  // namespace kit
