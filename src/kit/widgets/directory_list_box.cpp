#include "directory_list_box.h"

#include <algorithm>

#include "file_list_box.h"
#include "kit/files/file_system.h"
#include "kit/join/name_order.h"
#include "start_directory.h"

namespace kit {

namespace {

// The name by which a path stands below its parent.
std::string NameBelow(const std::string& parent, const std::string& path,
                      const std::string& slash) {
  std::string name = path.substr(std::min(parent.size(), path.size()));
  if (name.compare(0, slash.size(), slash) == 0) name.erase(0, slash.size());
  return name;
}

}  // namespace

std::vector<DirectoryEntry> TDirectoryListBox::ReadEntries(const std::string& directory) const {
  FileSystem& system = Context().Files();
  std::vector<std::string> chain{directory};
  for (std::string parent = system.ParentOf(directory); parent != chain.back();
       parent = system.ParentOf(chain.back())) {
    chain.push_back(parent);
  }
  std::reverse(chain.begin(), chain.end());

  std::vector<DirectoryEntry> entries;
  const std::string slash(system.PathDelimiter());
  for (std::size_t level = 0; level < chain.size(); ++level) {
    std::string text = level == 0 ? chain[0] : NameBelow(chain[level - 1], chain[level], slash);
    entries.push_back({std::move(text), chain[level], static_cast<int>(level), true});
  }
  std::vector<std::string> names = system.ListSubdirectories(directory);
  SortNames(names);
  for (std::string& name : names) {
    std::string path = system.Subdirectory(directory, name);
    entries.push_back({std::move(name), std::move(path), static_cast<int>(chain.size()), false});
  }
  return entries;
}

void TDirectoryListBox::SetDirectory(const std::string& directory) {
  FileSystem& system = Context().Files();
  const std::string full = system.ChangeDirectory(directory);
  std::vector<DirectoryEntry> entries;
  try {
    entries = ReadEntries(full);
  } catch (...) {
    // Back to the directory that the lists still show; the failure to report is the reading's.
    try {
      if (!directory_.empty()) system.ChangeDirectory(directory_);
    } catch (const std::exception&) {
    }
    throw;
  }
  directory_ = full;
  items_ = std::move(entries);
  itemIndex_ = CurrentIndex();
  Notify(Aspect::Items);
  if (OnDirectoryShown) OnDirectoryShown(directory_);
  if (fileList_ != nullptr) fileList_->SetDirectory(directory_);
}

int TDirectoryListBox::CurrentIndex() const {
  int current = -1;
  for (std::size_t index = 0; index < items_.size(); ++index) {
    if (items_[index].open) current = static_cast<int>(index);
  }
  return current;
}

void TDirectoryListBox::UserOpen(int index) {
  if (!AcceptsInput() || index < 0 || index >= static_cast<int>(items_.size())) return;
  const std::string path = items_[index].path;
  Context().Deliver([this, &path] { SetDirectory(path); });
}

void TDirectoryListBox::UserHighlight(int index) {
  if (!AcceptsInput() || index < -1 || index >= static_cast<int>(items_.size())) return;
  itemIndex_ = index;
}

bool TDirectoryListBox::UserEnterKept() {
  if (itemIndex_ >= 0) UserOpen(itemIndex_);
  return true;
}

// A current directory that is gone or cannot be read is reported like any failure no handler
// caught, and the lists open on the nearest place that can be read instead.
void TDirectoryListBox::Loaded() {
  FileSystem& system = Context().Files();
  bool opened = false;
  Context().Deliver([&] {
    SetDirectory(system.CurrentDirectory());
    opened = true;
  });
  if (opened) return;
  // These places are the program's choice, not the user's: their failures are not shown.
  for (const std::string& place : PlacesToStartInstead(system)) {
    try {
      return SetDirectory(place);
    } catch (const std::exception&) {
    }
  }
}

}  // namespace kit
