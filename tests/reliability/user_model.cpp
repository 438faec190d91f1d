/*
 * Predicts the window's state from the input that a test also gives the real window. Clicks change
 * the selection, and each one measures the selected files anew, which yields the total and the
 * boxes for files that are gone. PlanRun() turns the selection and the output name into the setup
 * of a run, and RunEnded() takes in its outcome. From then on selecting() is false: item clicks,
 * typing and drive failures are ignored, while Cancel, Esc and closing still count.
 */
#include "reliability/user_model.h"

#include <algorithm>

namespace reliability {

using kit::headless::Modifier;

UserModel::UserModel(const ModelTree& tree, std::string directory)
    : tree_(tree), directory_(std::move(directory)) {}

const std::string* UserModel::BytesOf(const std::string& name) const {
  const auto directory = tree_.files.find(directory_);
  if (directory == tree_.files.end()) return nullptr;
  const auto file = directory->second.find(name);
  return file == directory->second.end() ? nullptr : &file->second;
}

kit::ByteCount UserModel::Measure() {
  kit::ByteCount total = 0;
  for (std::size_t index = 0; index < items_.size(); ++index) {
    if (!selected_[index]) continue;
    if (const std::string* bytes = BytesOf(items_[index])) {
      total += static_cast<kit::ByteCount>(bytes->size());
    } else {
      boxes_.push_back(test::WarningBox(PathOf(items_[index]), "open"));
    }
  }
  return total;
}

// Measures twice: the second sum is dropped, but its boxes stay. A selected file that is gone thus
// adds two boxes for each call, and four when a click raises both the click and the change.
void UserModel::FileListBoxChange() {
  total_ = Measure();
  Measure();
}

void UserModel::Reread(const std::string& directory, const std::vector<std::string>& items) {
  directory_ = directory;
  items_ = items;
  selected_.assign(items_.size(), false);
  focus_ = -1;
  lastChange_ = -1;
  FileListBoxChange();
}

// Extended selection: alone, Ctrl toggles, Shift extends from the item with the focus.
void UserModel::ClickItem(int index, Modifier modifier) {
  if (!selecting() || index < 0 || index >= static_cast<int>(items_.size())) return;
  if (modifier == Modifier::Ctrl) {
    selected_[index] = !selected_[index];
  } else if (modifier == Modifier::Shift && focus_ >= 0) {
    // Replaces the whole selection: with the focus on 3 and a click on 1, items 1 to 3 are
    // selected and the others are not. The focus then moves to 1, where the next Shift click
    // starts.
    for (int item = 0; item < static_cast<int>(items_.size()); ++item) {
      selected_[item] = item >= std::min(focus_, index) && item <= std::max(focus_, index);
    }
  } else {
    selected_.assign(items_.size(), false);
    selected_[index] = true;
  }
  focus_ = index;
  FileListBoxChange();  // the click
  // After a reread lastChange_ is -1, so the first click also raises a change; clicking the same
  // item again raises the click alone.
  if (focus_ != lastChange_) {
    lastChange_ = focus_;
    FileListBoxChange();  // the change of the item with the focus
  }
}

void UserModel::TypeText(const std::string& text) {
  if (selecting()) outputName_ = text;
}

void UserModel::DriveNotReady(const std::string& failure) {
  if (selecting()) boxes_.push_back(test::UnhandledBox(failure));
}

void UserModel::DropDown() {
  if (selecting()) droppedDown_ = true;
}

void UserModel::PressEscape() {
  if (droppedDown_) {
    droppedDown_ = false;
  } else {
    ClickCancel();
  }
}

void UserModel::ClickCancel() {
  if (stopped_) return CloseWindow();
  stopped_ = true;
  if (run_) run_->view.cancelCaption = test::kCancelCaption;
}

void UserModel::CloseWindow() {
  terminated_ = true;
  if (run_) run_->view.terminated = true;
}

// Where the output lands: plain names in the listed directory, "sub/out" one level down.
OutputName UserModel::KindOfOutputName() const {
  using Kind = reliability::OutputName;  // the member of the same name hides it here
  const auto& subdirectories = tree_.subdirectories.at(directory_);
  const std::size_t slash = outputName_.find('/');
  if (outputName_.empty() || subdirectories.count(outputName_) != 0) return Kind::Unusable;
  if (slash != std::string::npos) {
    return subdirectories.count(outputName_.substr(0, slash)) != 0 ? Kind::Usable : Kind::Unusable;
  }
  for (std::size_t index = 0; index < items_.size(); ++index) {
    // A selected file that is gone does not make the name a refused one, since the output can
    // still be created there; PlanRun() marks that source instead.
    if (selected_[index] && items_[index] == outputName_ && BytesOf(outputName_) != nullptr) {
      return Kind::NamesASource;
    }
  }
  return Kind::Usable;
}

RunSetup UserModel::PlanRun() const {
  RunSetup setup{.outputPath = PathOf(outputName_),
                 .outputName = KindOfOutputName(),
                 .stoppedBefore = stopped_};
  for (std::size_t index = 0; index < items_.size(); ++index) {
    if (!selected_[index]) continue;
    const std::string* bytes = BytesOf(items_[index]);
    // Holds only for a source that is gone: one that still has its bytes would have made the name
    // NamesASource rather than Usable.
    const bool becomesTheOutput =
        setup.outputName == reliability::OutputName::Usable && items_[index] == outputName_;
    setup.sources.push_back({PathOf(items_[index]),
                             bytes ? std::optional<std::string>(*bytes) : std::nullopt,
                             becomesTheOutput});
  }
  return setup;
}

void UserModel::RunEnded(const ExpectedRun& run) {
  run_ = run;
  boxes_.insert(boxes_.end(), run.view.boxes.begin(), run.view.boxes.end());
  // The run's own flag replaces the earlier one, since a run can clear a stop pressed before it;
  // termination, once set, is kept.
  stopped_ = run.stopped;
  terminated_ = terminated_ || run.view.terminated;
}

}  // namespace reliability
