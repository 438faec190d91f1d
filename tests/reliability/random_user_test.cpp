// A user who does anything, in any order, over small random directories: select with click, Ctrl
// and Shift, change directory and drive, type an output name, make a listed file vanish, Join,
// Cancel or Esc at any pending-events call, close the window; now and then a file operation of
// the run fails. After every step the window is in one of its described states: while selecting,
// as the rules of the list and its total have it for the same input; once Join was pressed, as
// the rules of a run have it for where the user stopped it and the kind of fault that struck:
// the output holds the selected sources' bytes in list order, up to where Cancel stopped it,
// without those that vanished, which are named.
#include <gtest/gtest.h>

#include <filesystem>
#include <iostream>
#include <map>
#include <optional>
#include <random>
#include <set>

#include "reliability/run_rules.h"
#include "reliability/run_watch.h"
#include "reliability/user_model.h"
#include "support/file_bytes.h"
#include "support/prefix_by_source.h"
#include "support/window_checks.h"
#include "support/window_test.h"

namespace {

namespace fs = std::filesystem;
using kit::headless::Modifier;
using reliability::RunSetup;
using reliability::UserInput;
using reliability::UserModel;

constexpr unsigned kSequences = 300;
constexpr int kMostSteps = 60;
// Far more than any run here writes; should a run never end, it fails instead of filling the disk.
constexpr int kMostWrites = 20000;

const char* const kNames[] = {"a", "B", "c d", "e&f", "g.txt", "H2", "i", "-j", "k'"};
const std::size_t kSizes[] = {0, 1, 700, 1023, 1024, 1025, 2048, 2500, 4100};
const kit::EInOutError kFailures[] = {{"Disk full", 28}, {"I/O error 5", 5}};

// What lies at a path: nothing, a directory, or a file with its bytes.
struct PathState {
  bool exists = false;
  bool directory = false;
  std::string bytes;
  bool operator==(const PathState&) const = default;
};

PathState StateOf(const fs::path& path) {
  if (!fs::exists(path)) return {};
  if (fs::is_directory(path)) return {true, true, {}};
  return {true, false, test::ReadBytes(path)};
}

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
  std::map<int, std::vector<UserInput>> PlanInputs(int looks);
  std::optional<test::PlannedFault> PlanFault(int looks);
  void CheckRun(const RunSetup& setup, const reliability::RunFacts& facts);
  void CheckOutput(const reliability::ExpectedRun& run);
  void CheckOutputBySources(const RunSetup& setup);
  void CheckState();
  void Reread(const std::string& directory);

  std::mt19937 random_;
  reliability::ModelTree tree_;
  std::string root_, volume_, absent_;
  std::optional<UserModel> model_;
  test::FaultyFileSystem* faulty_ = nullptr;
  std::vector<std::string> log_;
  // The output's path, and what lay there before the run.
  fs::path output_;
  PathState outputBefore_;
};

// About as many looks at pending events as a run of these sources takes: once as it starts,
// after each measured source, before each item of the list and after each move of a block.
int LooksAbout(const RunSetup& setup, int items) {
  int looks = 1 + static_cast<int>(setup.sources.size()) + items;
  for (const auto& source : setup.sources) {
    if (source.bytes && !source.bytes->empty()) {
      looks += static_cast<int>((source.bytes->size() + 1023) / 1024) + 1;
    }
  }
  return looks;
}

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
    // The rules of a run plan its faults by the operations of a run that opens each source to
    // measure it and again for its copy, as past the system's limit of open files.
    system.HoldsFiles = false;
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

// Join pressed: the run, with input at some of its looks at pending events and now and then a
// failing file operation, played on the window and held to the rules of a run.
void RandomUserTest::PlayRun() {
  RunSetup setup = model_->PlanRun();
  output_ = test::PathOf(setup.outputPath);
  outputBefore_ = StateOf(output_);
  setup.outputExisted = fs::is_regular_file(output_);
  const int looks = LooksAbout(setup, Window().FileListBox->Count());
  const std::optional<test::PlannedFault> fault = PlanFault(looks);
  const std::map<int, std::vector<UserInput>> inputs = PlanInputs(looks);

  Peer().ClearBoxes();
  model_->ClearBoxes();
  reliability::RunWatch watch(Window(), *faulty_, setup.outputPath);
  watch.InputAt = [&](const reliability::Look&, int number) {
    const auto found = inputs.find(number);
    return found == inputs.end() ? std::vector<UserInput>{} : found->second;
  };
  const reliability::RunFacts facts = watch.Run(fault);
  CheckRun(setup, facts);
}

// A fault at one of about as many file operations as the run makes, two a look.
std::optional<test::PlannedFault> RandomUserTest::PlanFault(int looks) {
  if (!Chance(30)) return std::nullopt;
  const test::PlannedFault fault{1 + Pick(2 * static_cast<std::size_t>(looks)),
                                 kFailures[Pick(std::size(kFailures))], Chance(50)};
  log_.push_back("operation " + std::to_string(fault.operationNumber) + " fails" +
                 (fault.halfWritten ? ", a write half way" : ""));
  return fault;
}

std::map<int, std::vector<UserInput>> RandomUserTest::PlanInputs(int looks) {
  std::map<int, std::vector<UserInput>> inputs;
  for (int count = Pick(4); count > 0; --count) {
    const int look = 1 + Pick(static_cast<std::size_t>(looks));
    const auto input = static_cast<UserInput>(Pick(4));
    inputs[look].push_back(input);
    log_.push_back("at look " + std::to_string(look) +
                   " of the run: " + reliability::NameOf(input));
  }
  return inputs;
}

void RandomUserTest::CheckRun(const RunSetup& setup, const reliability::RunFacts& facts) {
  const reliability::RunRules rules(setup, facts);
  if (rules.Fault()) log_.push_back(reliability::EffectOf(*rules.Fault()).what);
  rules.CheckLooks();
  rules.CheckOperations();
  EXPECT_EQ(faulty_->OpenFiles(), 0);
  model_->RunEnded(rules.Expected());
  test::ExpectRunEnd(Window(), rules.Expected().view);
  CheckOutput(rules.Expected());
  ++ends_[rules.Expected().end];
  if (rules.Expected().copied) CheckOutputBySources(setup);
}

// What the run made at the output's path; where it made nothing, what lay there stays.
void RandomUserTest::CheckOutput(const reliability::ExpectedRun& run) {
  const PathState now = StateOf(output_);
  if (!run.output) {
    EXPECT_TRUE(now == outputBefore_) << "the run changed what lay at its output's path";
    return;
  }
  ASSERT_TRUE(now.exists && !now.directory);
  test::ExpectSameBytes(now.bytes, *run.output);
}

// Seen from the outside alone: the selected sources, the boxes and the caption.
void RandomUserTest::CheckOutputBySources(const RunSetup& setup) {
  std::vector<test::SelectedSource> sources;
  for (const auto& source : setup.sources) {
    sources.push_back({source.path, source.becomesTheOutput ? std::nullopt : source.bytes});
  }
  std::set<std::string> reported;
  bool outputFailed = false;
  for (const auto& box : Boxes()) {
    const std::size_t end = box.text.rfind(") can't open...");
    if (end != std::string::npos) reported.insert(box.text.substr(11, end - 11));
    outputFailed = outputFailed || box.text == "Joining failed!";
  }
  const bool stopped = Window().BitBtnCancel->Caption() == test::kCancelCaption;
  EXPECT_TRUE(
      test::IsPrefixBySource(test::ReadBytes(output_), sources, reported, stopped, outputFailed));
}

void RandomUserTest::CheckState() {
  TFormMain& form = Window();
  EXPECT_EQ(kit::Application->Terminated(), model_->Terminated());
  if (!model_->selecting()) {
    test::ExpectRunEnd(form, model_->Run()->view);
    return CheckOutput(*model_->Run());
  }
  test::ExpectSelectingState(form, model_->Stopped(), model_->Total());
  test::ExpectBoxes(Boxes(), model_->Boxes(), form);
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
