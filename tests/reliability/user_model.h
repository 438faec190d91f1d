#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "kit/files/byte_count.h"
#include "kit/peers/headless/user.h"
#include "reliability/run_rules.h"
#include "support/window_checks.h"

namespace reliability {

// The files of a directory tree as a test made them: each directory's files and subdirectories.
struct ModelTree {
  std::map<std::string, std::map<std::string, std::string>> files;
  std::map<std::string, std::set<std::string>> subdirectories;
};

// What the window must show while the user selects, driven by the same input as the real one:
// the list and its selection, the total and the Join button, the stop flag and every box shown;
// once Join was pressed, the run's outcome as its rules state it, and the clicks after it.
class UserModel {
 public:
  UserModel(const ModelTree& tree, std::string directory);

  // The file list has read a directory: its items, in the list's own order.
  void Reread(const std::string& directory, const std::vector<std::string>& items);
  void ClickItem(int index, kit::headless::Modifier modifier);
  void TypeText(const std::string& text);
  void DriveNotReady(const std::string& failure);
  void DropDown();
  void PressEscape();
  void ClickCancel();
  void CloseWindow();
  bool JoinEnabled() const { return selecting() && total_ > 0; }
  // The run that pressing Join starts, as the user set it up.
  RunSetup PlanRun() const;
  void RunEnded(const ExpectedRun& run);

  bool selecting() const { return !run_.has_value(); }
  const std::optional<ExpectedRun>& Run() const { return run_; }
  const std::string& Directory() const { return directory_; }
  const std::vector<std::string>& Items() const { return items_; }
  const std::vector<bool>& Selected() const { return selected_; }
  kit::ByteCount Total() const { return total_; }
  bool Stopped() const { return stopped_; }
  bool Terminated() const { return terminated_; }
  bool DroppedDown() const { return droppedDown_; }
  const std::string& OutputName() const { return outputName_; }
  const std::vector<test::ExpectedBox>& Boxes() const { return boxes_; }
  void ClearBoxes() { boxes_.clear(); }

 private:
  std::string PathOf(const std::string& name) const { return directory_ + "/" + name; }
  const std::string* BytesOf(const std::string& name) const;
  kit::ByteCount Measure();
  void FileListBoxChange();
  reliability::OutputName KindOfOutputName() const;

  const ModelTree& tree_;
  std::string directory_;
  std::vector<std::string> items_;
  std::vector<bool> selected_;
  int focus_ = -1;
  int lastChange_ = -1;
  kit::ByteCount total_ = 0;
  bool stopped_ = false;
  bool terminated_ = false;
  bool droppedDown_ = false;
  std::string outputName_ = "joinedfiles.txt";
  std::vector<test::ExpectedBox> boxes_;
  std::optional<ExpectedRun> run_;
};

}  // namespace reliability
