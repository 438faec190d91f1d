#include "file_list_box.h"

#include <string_view>
#include <unordered_map>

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

void TFileListBox::Update() {
  std::vector<std::string> names = Context().Files().ListFiles(directory_);
  SortNames(names);
  items_ = std::move(names);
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
  std::unordered_map<std::string_view, int> indexes;
  for (std::size_t index = 0; index < items_.size(); ++index) {
    indexes.emplace(items_[index], static_cast<int>(index));
  }
  int first = -1;
  for (const std::string& name : names) {
    const auto found = indexes.find(name);
    if (found == indexes.end()) {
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
