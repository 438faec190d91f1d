// Every file operation of a run fails in turn, once per run, until a run has no operation left
// to fail; each run is checked against the model of the described behaviour.
#include <gtest/gtest.h>

#include <filesystem>
#include <iostream>

#include "kit/files/move_pace.h"
#include "kit/peers/headless/user.h"
#include "kit/widgets/application.h"
#include "reliability/join_model.h"
#include "reliability/window_checks.h"
#include "support/file_bytes.h"
#include "support/window_test.h"

namespace {

using reliability::ModelItem;
using reliability::ModelRun;
using reliability::RunOutcome;
using reliability::RunPlan;
using test::FaultyFileSystem;
using test::PlannedFault;
using test::WindowTest;

// Several blocks, an empty source, an exact block, a source that is not selected, and sizes for
// which no bar ever lands on a whole percentage that rounding could take one below.
const struct {
  const char* name;
  std::size_t size;
  bool selected;
} kSources[] = {
    {"a", 2503, true}, {"b", 0, true}, {"c", 50, false}, {"d", 1024, true}, {"e", 1499, true},
};

struct Moves {
  std::size_t paceBlocks;
  bool splitTransfers;
  // The run's pending-events call at which Cancel is clicked, if any.
  int cancelAtPump = 0;
};

const kit::EInOutError kFailures[] = {
    {"Disk full", 28},
    {"I/O error 5", 5},
    {"File access denied", 13},
};

class FaultInjectionTest : public WindowTest {
 protected:
  void SetUp() override {
    unsigned seed = 1;
    for (const auto& source : kSources)
      contents_[source.name] = MakeFile(source.name, source.size, seed++);
  }

  RunPlan PlanFor(const PlannedFault& fault, const Moves& moves) {
    RunPlan plan{.directory = test::TextOf(Directory()),
                 .delimiter = std::string(kit::Application->FileSystem().PathDelimiter()),
                 .outputName = "joinedfiles.txt"};
    for (const auto& source : kSources) {
      plan.items.push_back(ModelItem{source.name, contents_[source.name], source.selected});
    }
    plan.fault = fault;
    plan.paceBlocks = moves.paceBlocks;
    plan.splitTransfers = moves.splitTransfers;
    if (moves.cancelAtPump > 0) {
      plan.eventsAtPump[moves.cancelAtPump].push_back(reliability::PumpEvent::CancelClick);
    }
    return plan;
  }

  std::vector<std::string> SelectedNames() const {
    std::vector<std::string> names;
    for (const auto& source : kSources) {
      if (source.selected) names.push_back(source.name);
    }
    return names;
  }

  // One run with the planned fault; true when the fault was raised.
  bool RunWith(const PlannedFault& fault, const Moves& moves) {
    std::filesystem::remove(Directory() / "joinedfiles.txt");
    FaultyFileSystem* faulty = nullptr;
    TFormMain& form = StartWindow([&](FaultyFileSystem& system) {
      faulty = &system;
      system.SplitTransfers = moves.splitTransfers;
    });
    kit::Application->SetPace(kit::MovePace::Fixed(moves.paceBlocks));
    kit::headless::SelectFiles(*form.FileListBox, SelectedNames());
    Peer().ClearBoxes();
    faulty->CountOperations(fault);
    const int first = Peer().PumpCount();
    Peer().OnPump = [&](int pump) {
      if (pump - first == moves.cancelAtPump) kit::headless::Click(*form.BitBtnCancel);
    };
    kit::headless::Click(*form.BitBtnJoin);
    Peer().OnPump = nullptr;

    const RunOutcome expected = ModelRun(PlanFor(fault, moves));
    EXPECT_EQ(faulty->CountedOperations(), expected.operations);
    EXPECT_EQ(faulty->FaultRaised(), fault.operationNumber <= int(expected.operations.size()));
    EXPECT_EQ(faulty->OpenFiles(), 0);
    EXPECT_TRUE(expected.fileBar && expected.joinedBar) << "sizes that rounding may decide";
    reliability::ExpectRunOutcome(form, expected, Directory() / "joinedfiles.txt");
    EXPECT_EQ(std::filesystem::exists(Directory() / "joinedfiles.txt"),
              expected.outputCreated || expected.outputLeftEmpty);
    for (const auto& [name, bytes] : contents_)
      EXPECT_EQ(test::ReadBytes(Directory() / name), bytes);
    reliability::ExpectStopFlag(form, expected.stopped);
    return faulty->FaultRaised();
  }

  std::map<std::string, std::string> contents_;
};

// One block per look, as on the headless peers; and several, read and written in two pieces
// each, as a short transfer leaves them, so that a fault can strike in the middle of a move; and
// a run cancelled in the middle of a source, whose kept part is put on the device at the click.
TEST_F(FaultInjectionTest, EveryOperationOfARunFailsInTurn) {
  for (const Moves moves : {Moves{1, false}, Moves{2, true}, Moves{3, true}, Moves{1, false, 4}}) {
    int faultPoints = 0;
    for (const bool halfWritten : {false, true}) {
      for (int number = 1;; ++number) {
        SCOPED_TRACE(testing::Message()
                     << moves.paceBlocks << " blocks a move, cancel at " << moves.cancelAtPump
                     << ", operation " << number << (halfWritten ? ", half written" : ""));
        const PlannedFault fault{number, kFailures[number % std::size(kFailures)], halfWritten};
        if (!RunWith(fault, moves)) break;
        ++faultPoints;
        ASSERT_LT(number, 1000) << "the run never ends";
        if (HasFailure()) return;
      }
    }
    std::cout << moves.paceBlocks << " blocks a move"
              << (moves.cancelAtPump > 0 ? ", cancelled" : "")
              << ": fault points injected: " << faultPoints << "\n";
  }
}

}  // namespace
