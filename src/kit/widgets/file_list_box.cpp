#include "file_list_box.h"

#include <algorithm>
#include <stdexcept>

#include "form.h"
#include "kit/files/file_system.h"
#include "kit/join/name_order.h"

namespace kit {

void TFileListBox::SetDirectory(const std::string& directory) {
  directory_ = directory;
  Update();
}

// The watch begins before the listing, so that a change made while the directory is read is
// told too.
void TFileListBox::Update() {
  FileSystem& files = Context().Files();
  watch_ = files.WatchDirectory(directory_);
  std::vector<FileSystem::ListedFile> listed = files.ListFilesWithSizes(directory_);
  std::sort(listed.begin(), listed.end(),
            [](const auto& left, const auto& right) { return NameBefore(left.name, right.name); });
  items_.clear();
  sizes_.clear();
  indexes_.clear();
  for (FileSystem::ListedFile& file : listed) {
    indexes_.emplace(file.name, static_cast<int>(items_.size()));
    sizes_.push_back({file.size, watch_ && file.size.has_value()});
    items_.push_back(std::move(file.name));
  }
  changesReadAt_.reset();
  selected_.assign(items_.size(), false);
  itemIndex_ = -1;
  ++readings_;
  ++eventSerial_;
  Notify(Aspect::Items);
  Change();
}

std::vector<std::string> TFileListBox::SelectNames(const std::vector<std::string>& names) {
  std::vector<std::string> missing;
  std::vector<bool> selected(items_.size(), false);
  // A whole set may be thousands of names: each is looked up once.
  int first = -1;
  for (const std::string& name : names) {
    const auto found = indexes_.find(name);
    if (found == indexes_.end()) {
      missing.push_back(name);
      continue;
    }
    const int index = found->second;
    selected[static_cast<std::size_t>(index)] = true;
    if (first < 0 || index < first) first = index;
  }
  selected_ = std::move(selected);
  itemIndex_ = first;
  ++eventSerial_;
  Notify(Aspect::Selection);
  Change();
  return missing;
}

std::string TFileListBox::PathOf(const std::string& name) const {
  std::string path = directory_;
  path += Context().Files().PathDelimiter();
  return path + name;
}

std::optional<ByteCount> TFileListBox::SizeOf(const std::string& path) {
  FileSystem& files = Context().Files();
  const std::string prefix = PathOf("");
  if (path.starts_with(prefix)) {
    if (changesReadAt_ != eventSerial_) {
      changesReadAt_ = eventSerial_;
      ReadChanges();
    }
    const auto found = indexes_.find(path.substr(prefix.size()));
    if (found != indexes_.end() && sizes_[static_cast<std::size_t>(found->second)].listed) {
      return sizes_[static_cast<std::size_t>(found->second)].bytes;
    }
  }
  return files.SizeOf(path);
}

// A file that changed is looked up again, once; where the watch lost count, every file is looked
// up by its path from then on.
void TFileListBox::ReadChanges() {
  if (!watch_) return;
  const std::optional<std::vector<std::string>> changed = watch_->Changed();
  if (!changed) {
    watch_.reset();
    for (ItemSize& size : sizes_) size.listed = false;
    return;
  }
  for (const std::string& name : *changed) {
    const auto found = indexes_.find(name);
    if (found == indexes_.end()) continue;
    sizes_[static_cast<std::size_t>(found->second)].bytes = Context().Files().SizeOf(PathOf(name));
  }
}

void TFileListBox::Change() {
  lastChangeIndex_ = itemIndex_;
  if (OnChange) OnChange(this);
}

std::string TFileListBox::ItemDescription(int index) const {
  std::string description = Selected(index) ? "selected" : "not selected";
  const std::string& announcement = Form().Announcement();
  if (!announcement.empty()) description += ", " + announcement;
  return description;
}

bool TFileListBox::PressesRow(const ListInput& input) const {
  return input.press && input.button == MouseButton::Left && input.row >= 0 && input.row < Count();
}

void TFileListBox::UserInput(const ListInput& input, std::vector<bool> selected, int itemIndex) {
  if (!AcceptsInput()) return;
  Context().Deliver([&] {
    if (selected.size() != items_.size() || itemIndex < -1 || itemIndex >= Count()) {
      throw std::invalid_argument("selection does not fit the list");
    }
    // Toolkits report input that leaves the selection as it was (a key that only moves the focus
    // rectangle, a drag over the same rows, the release after a press): no event then.
    if (!PressesRow(input) && selected == selected_) return;
    selected_ = std::move(selected);
    itemIndex_ = itemIndex;
    ++eventSerial_;
    Notify(Aspect::Selection);
    if (OnClick) OnClick(this);
    if (itemIndex_ != lastChangeIndex_) Change();
  });
}

}  // namespace kit
