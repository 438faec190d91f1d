// A user who does anything, in any order, over small random directories: select with click, Ctrl
// and Shift, change directory and drive, type an output name, make a listed file vanish, Join,
// Cancel or Esc at any pending-events call, close the window; now and then a file operation of
// the run fails. After every step the window is in one of its described states, as the model of
// the same input has it, and every output is the selected sources' bytes in list order.
#include <gtest/gtest.h>

#include <filesystem>
#include <iostream>
#include <map>
#include <optional>
#include <random>
#include <set>

#include "reliability/user_model.h"
#include "reliability/window_checks.h"
#include "support/file_bytes.h"
#include "support/prefix_by_source.h"
#include "support/window_test.h"

namespace {

namespace fs = std::filesystem;
using kit::headless::Modifier;
using reliability::PumpEvent;
using reliability::RunOutcome;
using reliability::RunPlan;
using reliability::UserModel;

constexpr unsigned kSequences = 300;
constexpr int kMostSteps = 60;
// Far more than any run here writes; should a run never end, it fails instead of filling the disk.
constexpr int kMostWrites = 20000;

const char* const kNames[] = {"a", "B", "c d", "e&f", "g.txt", "H2", "i", "-j", "k'"};
const std::size_t kSizes[] = {0, 1, 700, 1023, 1024, 1025, 2048, 2500, 4100};
const kit::EInOutError kFailures[] = {{"Disk full", 28}, {"I/O error 5", 5}};

// What the user does inside a pending-events call of a run.
enum class RunInput { ClickCancel, PressEscape, CloseWindow, TryTheDisabledArea };

class RandomUserTest : public test::WindowTest {
 protected:
  void PlaySequence(unsigned seed);

  int Pick(std::size_t count) {
    return std::uniform_int_distribution<int>(0, static_cast<int>(count) - 1)(random_);
  }
  bool Chance(int percent) { return Pick(100) < percent; }
  TFormMain& Window() { return *FormMain; }

  int sequences_ = 0;
  int steps_ = 0;
  std::map<std::string, int> ends_;

 private:
  void MakeTree();
  void MakeDirectory(const std::string& path, std::set<std::string> subdirectories);
  void Step();
  void ClickAnItem();
  void OpenADirectory();
  void ChooseADrive();
  void TypeAName();
  void MakeAFileVanish();
  void PressJoin();
  void PlayRun();
  void PlanInputs(RunPlan& plan, int pumps, std::map<int, std::vector<RunInput>>& inputs);
  void Perform(RunInput input);
  void CheckRun(const RunPlan& plan, const RunOutcome& expected);
  void CheckState();
  void Reread(const std::string& directory);

  std::mt19937 random_;
  reliability::ModelTree tree_;
  std::string root_, volume_, absent_;
  std::optional<UserModel> model_;
  test::FaultyFileSystem* faulty_ = nullptr;
  std::vector<std::string> log_;
};

void RandomUserTest::MakeDirectory(const std::string& path, std::set<std::string> subdirectories) {
  fs::create_directory(test::PathOf(path));
  auto& files = tree_.files[path];
  for (int count = Pick(6); count > 0; --count) {
    const std::string name = kNames[Pick(std::size(kNames))];
    files[name] = test::PatternBytes(kSizes[Pick(std::size(kSizes))], random_());
    test::WriteBytes(test::PathOf(path + "/" + name), files[name]);
  }
  tree_.subdirectories[path] = std::move(subdirectories);
}

void RandomUserTest::MakeTree() {
  tree_ = {};
  root_ = test::TextOf(Directory()) + "/sequence";
  volume_ = root_ + "/volume";
  absent_ = root_ + "/absent";
  MakeDirectory(root_, {"sub", "volume"});
  MakeDirectory(root_ + "/sub", {"deeper"});
  MakeDirectory(root_ + "/sub/deeper", {});
  MakeDirectory(volume_, {});
}

void RandomUserTest::PlaySequence(unsigned seed) {
  random_.seed(seed);
  log_.clear();
  fs::remove_all(Directory() / "sequence");
  MakeTree();
  StartWindow([&](test::FaultyFileSystem& system) {
    faulty_ = &system;
    system.ExtraDrives = {{volume_, "volume"}, {absent_, "absent"}};
    test::CapWrites(system, kMostWrites);
    fs::current_path(test::PathOf(root_));
  });
  model_.emplace(tree_, root_);
  Reread(root_);
  ++sequences_;
  CheckState();
  for (int step = 0; step < kMostSteps && !model_->Terminated() && !HasFailure(); ++step) {
    ++steps_;
    Step();
    CheckState();
  }
  if (HasFailure()) {
    std::cout << "seed " << seed << ", steps:\n";
    for (const std::string& entry : log_) std::cout << "  " << entry << "\n";
  }
}

void RandomUserTest::Step() {
  const int roll = Pick(100);
  if (roll < 36) return ClickAnItem();
  if (roll < 46) return OpenADirectory();
  if (roll < 56) return ChooseADrive();
  if (roll < 65) return TypeAName();
  if (roll < 71) return MakeAFileVanish();
  if (roll < 92) return PressJoin();
  if (roll < 96) {
    log_.push_back("Esc");
    kit::headless::PressEscape(Window());
    return model_->PressEscape();
  }
  if (roll < 99) {
    log_.push_back("click Cancel");
    kit::headless::Click(*Window().BitBtnCancel);
    return model_->ClickCancel();
  }
  log_.push_back("close the window");
  kit::headless::CloseWindow(Window());
  model_->CloseWindow();
}

void RandomUserTest::ClickAnItem() {
  const int count = Window().FileListBox->Count();
  if (count == 0) return;
  const int index = Pick(count);
  const Modifier modifier = Chance(40)   ? Modifier::None
                            : Chance(65) ? Modifier::Ctrl
                                         : Modifier::Shift;
  const char* const modifiers[] = {"", "Ctrl+", "Shift+"};
  log_.push_back(modifiers[static_cast<int>(modifier)] + std::string("click item ") +
                 std::to_string(index));
  kit::headless::ClickItem(*Window().FileListBox, index, modifier);
  model_->ClickItem(index, modifier);
}

// The list has read a directory again; its items are those of the tree, in the list's order.
void RandomUserTest::Reread(const std::string& directory) {
  const std::vector<std::string>& items = Window().FileListBox->Items();
  std::set<std::string> expected;
  for (const auto& [name, bytes] : tree_.files.at(directory)) expected.insert(name);
  EXPECT_EQ(std::set<std::string>(items.begin(), items.end()), expected);
  model_->Reread(directory, items);
}

void RandomUserTest::OpenADirectory() {
  if (!model_->selecting()) return;
  const std::string current = model_->Directory();
  std::vector<std::pair<std::string, std::string>> choices;  // text, path
  for (const std::string& name : tree_.subdirectories.at(current)) {
    choices.emplace_back(name, current + "/" + name);
  }
  if (current != root_) {
    const std::string parent = current.substr(0, current.rfind('/'));
    choices.emplace_back(parent.substr(parent.rfind('/') + 1), parent);
  }
  if (choices.empty()) return;
  const auto& [text, path] = choices[Pick(choices.size())];
  log_.push_back("open directory " + path);
  kit::headless::OpenDirectory(*Window().DirectoryListBox, text);
  Reread(path);
}

void RandomUserTest::ChooseADrive() {
  if (!model_->selecting()) return;
  const int roll = Pick(100);
  log_.push_back("drop the drive list down");
  kit::headless::DropDown(*Window().DriveComboBox);
  model_->DropDown();
  if (roll < 15) {
    log_.push_back("Esc");
    kit::headless::PressEscape(Window());
    return model_->PressEscape();
  }
  const std::string own = kit::Application->FileSystem().DriveOf(model_->Directory());
  const std::string root = roll < 55 ? volume_ : roll < 75 ? absent_ : own;
  log_.push_back("choose drive " + root);
  kit::headless::ChooseDrive(*Window().DriveComboBox, root);
  model_->PressEscape();  // choosing closes the list
  if (root == absent_) return model_->DriveNotReady("File not found");
  // A drive's current directory is the last one visited on it: for the own drive, this one.
  Reread(root == own ? model_->Directory() : volume_);
}

void RandomUserTest::TypeAName() {
  const std::vector<std::string> names = {"joinedfiles.txt", "out.bin", "sub/out", "", "sub"};
  const auto& items = model_->Items();
  const std::string name =
      !items.empty() && Chance(50) ? items[Pick(items.size())] : names[Pick(names.size())];
  log_.push_back("type \"" + name + "\"");
  kit::headless::TypeText(*Window().EditNewFile, name);
  model_->TypeText(name);
}

// Another program removes a listed file, most often one that is selected or named as the output.
void RandomUserTest::MakeAFileVanish() {
  auto& files = tree_.files[model_->Directory()];
  if (!model_->selecting() || files.empty()) return;
  std::vector<std::string> likely;
  for (std::size_t index = 0; index < model_->Items().size(); ++index) {
    const std::string& name = model_->Items()[index];
    if (files.count(name) != 0 && (model_->Selected()[index] || name == model_->OutputName())) {
      likely.push_back(name);
    }
  }
  auto file = files.begin();
  std::advance(file, Pick(files.size()));
  const std::string name =
      !likely.empty() && Chance(70) ? likely[Pick(likely.size())] : file->first;
  log_.push_back("remove " + name);
  fs::remove(test::PathOf(model_->Directory() + "/" + name));
  files.erase(name);
}

void RandomUserTest::PressJoin() {
  log_.push_back("click Join");
  if (model_->JoinEnabled()) return PlayRun();
  kit::headless::Click(*Window().BitBtnJoin);
}

// Join pressed: the run, with input at some of its pending-events calls and now and then a failing
// file operation, played on the window and on the model.
void RandomUserTest::PlayRun() {
  RunPlan plan = model_->PlanRun();
  plan.outputExisted = fs::exists(test::PathOf(plan.directory + "/" + plan.outputName));
  const RunOutcome quiet = reliability::ModelRun(plan);
  if (Chance(30) && !quiet.operations.empty()) {
    plan.fault = test::PlannedFault{1 + Pick(quiet.operations.size()),
                                    kFailures[Pick(std::size(kFailures))], Chance(50)};
    log_.push_back("operation " + std::to_string(plan.fault->operationNumber) + " fails");
  }
  std::map<int, std::vector<RunInput>> inputs;
  PlanInputs(plan, quiet.pumps, inputs);

  Peer().ClearBoxes();
  model_->ClearBoxes();
  faulty_->CountOperations(plan.fault);
  const int first = Peer().PumpCount();
  Peer().OnPump = [&](int pump) {
    reliability::ExpectRunningState(Window());
    const auto found = inputs.find(pump - first);
    if (found == inputs.end()) return;
    for (const RunInput input : found->second) Perform(input);
  };
  kit::headless::Click(*Window().BitBtnJoin);
  Peer().OnPump = nullptr;
  const RunOutcome expected = reliability::ModelRun(plan);
  model_->RunEnded(expected);
  CheckRun(plan, expected);
}

void RandomUserTest::PlanInputs(RunPlan& plan, int pumps,
                                std::map<int, std::vector<RunInput>>& inputs) {
  for (int count = Pick(4); count > 0; --count) {
    const int pump = 1 + Pick(pumps);
    const auto input = static_cast<RunInput>(Pick(4));
    inputs[pump].push_back(input);
    const char* const names[] = {"click Cancel", "Esc", "close the window",
                                 "try the disabled area"};
    log_.push_back("at pending-events call " + std::to_string(pump) +
                   " of the run: " + names[static_cast<int>(input)]);
    if (input == RunInput::CloseWindow) {
      plan.eventsAtPump[pump].push_back(PumpEvent::CloseWindow);
    } else if (input != RunInput::TryTheDisabledArea) {
      plan.eventsAtPump[pump].push_back(PumpEvent::CancelClick);
    }
  }
}

void RandomUserTest::Perform(RunInput input) {
  TFormMain& form = Window();
  switch (input) {
    case RunInput::ClickCancel:
      return kit::headless::Click(*form.BitBtnCancel);
    case RunInput::PressEscape:
      return kit::headless::PressEscape(form);
    case RunInput::CloseWindow:
      return kit::headless::CloseWindow(form);
    case RunInput::TryTheDisabledArea:
      if (form.FileListBox->Count() > 0) kit::headless::ClickItem(*form.FileListBox, 0);
      kit::headless::Click(*form.BitBtnJoin);
      kit::headless::TypeText(*form.EditNewFile, "elsewhere");
      kit::headless::DropDown(*form.DriveComboBox);
      return;
  }
}

void RandomUserTest::CheckRun(const RunPlan& plan, const RunOutcome& expected) {
  EXPECT_EQ(faulty_->CountedOperations(), expected.operations);
  EXPECT_EQ(faulty_->OpenFiles(), 0);
  const fs::path output = test::PathOf(plan.directory + "/" + plan.outputName);
  reliability::ExpectRunOutcome(Window(), expected, output);
  const char* const ends[] = {"failed to create", "finished", "cancelled", "close failed",
                              "output failed"};
  ++ends_[ends[static_cast<int>(expected.end)]];
  if (!expected.outputCreated || !fs::is_regular_file(output)) return;

  // Seen from the outside alone: the selected sources, the boxes and the caption.
  std::vector<test::SelectedSource> sources;
  for (const auto& item : plan.items) {
    if (item.selected) sources.push_back({plan.directory + "/" + item.name, item.bytes});
  }
  std::set<std::string> reported;
  bool outputFailed = false;
  for (const auto& box : Boxes()) {
    const std::size_t end = box.text.rfind(") can't open...");
    if (end != std::string::npos) reported.insert(box.text.substr(11, end - 11));
    outputFailed = outputFailed || box.text == "Joining failed!";
  }
  const bool stopped = Window().BitBtnCancel->Caption() == reliability::kCancelCaption;
  EXPECT_TRUE(
      test::IsPrefixBySource(test::ReadBytes(output), sources, reported, stopped, outputFailed));
}

void RandomUserTest::CheckState() {
  TFormMain& form = Window();
  EXPECT_EQ(kit::Application->Terminated(), model_->Terminated());
  if (!model_->selecting()) {
    const RunPlan plan = model_->PlanRun();
    return reliability::ExpectRunOutcome(form, *model_->Run(),
                                         test::PathOf(plan.directory + "/" + plan.outputName));
  }
  reliability::ExpectSelectingState(form, model_->Stopped(), model_->Total());
  reliability::ExpectBoxes(Boxes(), model_->Boxes(), form);
  EXPECT_EQ(form.DirectoryListBox->Directory(), model_->Directory());
  EXPECT_EQ(form.FileListBox->Items(), model_->Items());
  for (int index = 0; index < form.FileListBox->Count(); ++index) {
    EXPECT_EQ(form.FileListBox->Selected(index), model_->Selected()[index]) << index;
  }
  EXPECT_EQ(form.EditNewFile->Text(), model_->OutputName());
  EXPECT_EQ(form.DriveComboBox->DroppedDown(), model_->DroppedDown());
}

TEST_F(RandomUserTest, EveryStepEndsInADescribedState) {
  for (unsigned seed = 1; seed <= kSequences && !HasFailure(); ++seed) PlaySequence(seed);
  std::cout << "sequences played: " << sequences_ << ", steps: " << steps_ << "\nruns:";
  for (const auto& [end, count] : ends_) std::cout << " " << end << " " << count << ";";
  std::cout << "\n";
}

}  // namespace
