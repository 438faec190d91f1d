// File operations of a run fail: one of each kind, with what the user must see stated case by
// case; then every operation of a run in turn, each run held to the rules of its kind of fault.
#include <gtest/gtest.h>

#include <filesystem>
#include <iostream>
#include <map>
#include <optional>

#include "kit/files/move_pace.h"
#include "kit/peers/headless/user.h"
#include "kit/widgets/application.h"
#include "reliability/run_rules.h"
#include "reliability/run_watch.h"
#include "support/file_bytes.h"
#include "support/window_checks.h"
#include "support/window_test.h"

namespace {

namespace fs = std::filesystem;
using reliability::RunWatch;
using reliability::UserInput;
using test::FileOperation;

// Several blocks, an empty source, an exact block, a source that is not selected, and sizes for
// which the bars land on no whole percentage that rounding could take one below.
const struct {
  const char* name;
  std::size_t size;
  bool selected;
} kSources[] = {
    {"a", 2503, true}, {"b", 0, true}, {"c", 50, false}, {"d", 1024, true}, {"e", 1499, true},
};

constexpr const char* kOutput = "joinedfiles.txt";

// Where the user clicks Cancel: never, at the first look after the run has begun (the selection
// is being measured), or at the first look at which the output holds anything.
enum class Cancel { Never, OnceBegun, OnceCopying };

// How the run moves its blocks, and whether the user stops it.
struct Moves {
  std::size_t paceBlocks = 1;
  // Reads and writes of more than a block reach the system in two pieces, each of which may fail.
  bool splitTransfers = false;
  Cancel cancel = Cancel::Never;
};

// The click that stops a run at the first look that is due.
std::vector<UserInput> CancelWhenDue(Cancel cancel, const reliability::Look& look, int number,
                                     bool& clicked) {
  const bool due = cancel == Cancel::OnceBegun ? number > 1 : look.written > 0;
  if (cancel == Cancel::Never || clicked || !due) return {};
  clicked = true;
  return {UserInput::ClickCancel};
}

// The nth operation of one kind on one of the test's files, counting from the start of the run;
// none at all where nth is 0.
struct FaultPlace {
  FileOperation operation = FileOperation::Read;
  const char* file = "";
  int nth = 0;
  bool halfWritten = false;
};

// What the user must see once the run is over.
struct Seen {
  std::vector<test::ExpectedBox> boxes;
  std::optional<std::string> output;  // nothing: no file at its path
  const char* caption;
  bool reachedItsEnd;
  const char* fileNamed;  // in the file label; empty: none yet
  int fileBar;
  int joinedBar;
};

class FaultInjectionTest : public test::WindowTest {
 protected:
  void SetUp() override {
    unsigned seed = 1;
    for (const auto& source : kSources)
      bytes_[source.name] = MakeFile(source.name, source.size, seed++);
  }

  std::string OutputPath() const { return FullPath(kOutput); }

  reliability::RunSetup Setup() const {
    reliability::RunSetup setup{.outputPath = OutputPath()};
    for (const auto& source : kSources) {
      if (source.selected) setup.sources.push_back({FullPath(source.name), bytes_.at(source.name)});
    }
    return setup;
  }

  // A new window with the sources selected, its run watched; the run is the caller's to start.
  RunWatch& Prepare(const Moves& moves) {
    watch_.reset();
    fs::remove(Directory() / kOutput);
    test::FaultyFileSystem* faulty = nullptr;
    TFormMain& form = StartWindow([&](test::FaultyFileSystem& system) {
      faulty = &system;
      system.SplitTransfers = moves.splitTransfers;
      // Each source opened to be measured and again for its copy, as past the system's limit of
      // open files: a fault can strike at either opening.
      system.HoldsFiles = false;
    });
    kit::Application->SetPace(kit::MovePace::Fixed(moves.paceBlocks));
    std::vector<std::string> selected;
    for (const auto& source : kSources) {
      if (source.selected) selected.push_back(source.name);
    }
    kit::headless::SelectFiles(*form.FileListBox, selected);
    Peer().ClearBoxes();
    faulty_ = faulty;
    watch_.emplace(form, *faulty, OutputPath());
    watch_->InputAt = [cancel = moves.cancel, clicked = false](const reliability::Look& look,
                                                               int number) mutable {
      return CancelWhenDue(cancel, look, number, clicked);
    };
    return *watch_;
  }

  // What lies at the output's path: its bytes, or nothing.
  std::optional<std::string> OutputFile() const {
    const fs::path path = Directory() / kOutput;
    if (!fs::exists(path)) return std::nullopt;
    return test::ReadBytes(path);
  }

  void ExpectOutput(const std::optional<std::string>& expected) const {
    const std::optional<std::string> actual = OutputFile();
    ASSERT_EQ(actual.has_value(), expected.has_value()) << "whether the output exists";
    if (expected) test::ExpectSameBytes(*actual, *expected);
  }

  void ExpectSourcesUnchanged() const {
    for (const auto& [name, bytes] : bytes_)
      EXPECT_TRUE(test::ReadBytes(Directory() / name) == bytes) << name;
  }

  const std::string& Bytes(const char* name) const { return bytes_.at(name); }

  void ExpectSeen(const Seen& seen) {
    const std::string named = seen.fileNamed;
    test::ExpectBoxes(Boxes(), seen.boxes, Form());
    ExpectOutput(seen.output);
    EXPECT_EQ(Form().BitBtnCancel->Caption(), seen.caption);
    EXPECT_EQ(Form().LabelJoining->Visible(), !seen.reachedItsEnd);
    EXPECT_EQ(Form().ProgressBarFile->Visible(), !seen.reachedItsEnd);
    EXPECT_EQ(Form().LabelJoining->Caption(),
              named.empty() ? "Joining file:" : "Joining file " + FullPath(named));
    EXPECT_EQ(Form().ProgressBarFile->Position(), seen.fileBar);
    EXPECT_EQ(Form().ProgressBarJoined->Position(), seen.joinedBar);
    EXPECT_EQ(faulty_->OpenFiles(), 0);
    ExpectSourcesUnchanged();
  }

  // Holds the run to the rules of its kind of fault, and returns the kind.
  std::optional<reliability::FaultKind> CheckByTheRules(const reliability::RunFacts& facts) {
    const reliability::RunSetup setup = Setup();
    const reliability::RunRules rules(setup, facts);
    const reliability::ExpectedRun& expected = rules.Expected();
    rules.CheckLooks();
    rules.CheckOperations();
    test::ExpectRunEnd(Form(), expected.view);
    ExpectOutput(expected.output);
    EXPECT_EQ(faulty_->OpenFiles(), 0);
    ExpectSourcesUnchanged();
    test::ExpectStopFlag(Form(), expected.stopped);
    return rules.Fault();
  }

  std::map<std::string, std::string> bytes_;
  test::FaultyFileSystem* faulty_ = nullptr;
  std::optional<RunWatch> watch_;
};

std::optional<test::PlannedFault> FaultAt(test::FaultyFileSystem& files, const FaultPlace& place,
                                          const std::string& path) {
  if (place.nth == 0) return std::nullopt;
  test::PlannedFault fault{.halfWritten = place.halfWritten};
  fault.here = [&files, operation = place.operation, path, nth = place.nth, seen = 0]() mutable {
    return files.CountedOperations().back() == test::OperationRecord{operation, path} &&
           ++seen == nth;
  };
  return fault;
}

// One block a look; the output is a new file.
TEST_F(FaultInjectionTest, EachKindOfFaultShowsWhatItDid) {
  const std::string& a = Bytes("a");
  const std::string& d = Bytes("d");
  const std::string& e = Bytes("e");
  const auto cannotOpen = [&](const char* name) {
    return test::WarningBox(FullPath(name), "open");
  };
  const std::vector<test::ExpectedBox> outputFailed = {test::WarningBox(OutputPath(), "create"),
                                                       test::JoiningFailedBox()};
  using enum FileOperation;
  const char* const complete = test::kCompleteCaption;
  const struct {
    const char* what;
    FaultPlace fault;
    Seen seen;
  } cases[] = {
      {"a cannot be measured",
       {OpenForReading, "a", 1},
       {{cannotOpen("a")}, a + d + e, complete, true, "e", 100, 100}},
      {"the output cannot be created",
       {CreateAlways, kOutput, 1},
       {outputFailed, std::nullopt, "Cancel", false, "", 0, 0}},
      {"the output, created, cannot be known",
       {Identity, kOutput, 1},
       {outputFailed, "", "Cancel", false, "", 0, 0}},
      {"a cannot be opened at its turn",
       {OpenForReading, "a", 2},
       {{cannotOpen("a")}, d + e, complete, true, "e", 100, 50}},
      {"the second block of a cannot be read",
       {Read, "a", 2},
       {{cannotOpen("a")}, a.substr(0, 1024) + d + e, complete, true, "e", 100, 70}},
      {"the second block of the last source cannot be read",
       {Read, "e", 2},
       {{cannotOpen("e")}, a + d + e.substr(0, 1024), complete, true, "e", 68, 90}},
      {"d cannot be closed after its copy",
       {Close, "d", 2},
       {{cannotOpen("d")}, a + d + e, complete, true, "e", 100, 100}},
      {"the output's third write fails",
       {Write, kOutput, 3},
       {outputFailed, a.substr(0, 2048), "Cancel", true, "a", 81, 40}},
      {"the output's third write fails half way",
       {Write, kOutput, 3, true},
       {outputFailed, a.substr(0, 2048 + 455 / 2), "Cancel", true, "a", 81, 40}},
      {"the output cannot be put on its device",
       {Flush, kOutput, 1},
       {outputFailed, a + d + e, "Cancel", true, "e", 100, 100}},
      {"the output cannot be closed",
       {Close, kOutput, 1},
       {{test::UnhandledBox("I/O error 5")}, a + d + e, "Cancel", false, "e", 100, 100}},
      {"nothing fails, Cancel after the first block",
       {},
       {{}, a.substr(0, 1024), test::kCancelCaption, true, "a", 40, 20}},
  };
  for (const auto& example : cases) {
    SCOPED_TRACE(example.what);
    const FaultPlace& place = example.fault;
    RunWatch& watch = Prepare({.cancel = place.nth == 0 ? Cancel::OnceCopying : Cancel::Never});
    watch.Run(FaultAt(*faulty_, place, FullPath(place.file)));
    EXPECT_EQ(faulty_->FaultRaised(), place.nth > 0);
    ExpectSeen(example.seen);
  }
}

// One block per look, as on the headless peers; several, read and written in two pieces each, as
// a short transfer leaves them, so that a fault can strike in the middle of a move; a run
// cancelled while it measures; and one cancelled in the middle of a source, whose kept part is put
// on the device at the click. The last run of each is the one in which nothing is left to fail.
TEST_F(FaultInjectionTest, EveryOperationOfARunFailsInTurn) {
  const kit::EInOutError failures[] = {
      {"Disk full", 28}, {"I/O error 5", 5}, {"File access denied", 13}};
  for (const Moves moves :
       {Moves{}, Moves{2, true}, Moves{3, true}, Moves{1, false, Cancel::OnceBegun},
        Moves{1, false, Cancel::OnceCopying}}) {
    const char* const cancels[] = {"", ", cancelled once begun", ", cancelled once copying"};
    const std::string how = std::to_string(moves.paceBlocks) + " blocks a move" +
                            cancels[static_cast<int>(moves.cancel)];
    std::map<std::string, int> kinds;
    for (const bool halfWritten : {false, true}) {
      for (int number = 1;; ++number) {
        SCOPED_TRACE(testing::Message()
                     << how << ", operation " << number << (halfWritten ? ", half written" : ""));
        ASSERT_LT(number, 1000) << "the run never ends";
        const test::PlannedFault fault{number, failures[number % std::size(failures)], halfWritten};
        const reliability::RunFacts facts = Prepare(moves).Run(fault);
        if (const auto kind = CheckByTheRules(facts)) ++kinds[reliability::EffectOf(*kind).what];
        if (HasFailure()) return;
        if (!faulty_->FaultRaised()) break;
      }
    }
    std::cout << how << ":";
    for (const auto& [kind, count] : kinds) std::cout << " " << kind << " " << count << ";";
    std::cout << "\n";
  }
}

}  // namespace
