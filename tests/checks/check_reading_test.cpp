// How a run reads what it checks: a part as its bytes pass and never again, the joined file once,
// read back after the flush with the file bar following and Cancel stopping it, and nothing of
// this where no list speaks of the run and its volume is fixed.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "checks/split_parts.h"
#include "kit/peers/headless/headless_desktop.h"
#include "kit/peers/headless/user.h"
#include "kit/widgets/application.h"

namespace {

using test::CheckedRunTest;
using test::FileOperation;
using test::SplitParts;
using Lists = std::vector<std::pair<std::string, std::string>>;

std::string CrcOfOutput() {
  return "filename=" + std::string(SplitParts::kOutput) + "\nsize=1000000\ncrc32=dc25bfbc\n";
}

// What a run did to each file, counted by operation.
using Counts = std::map<std::pair<FileOperation, std::string>, int>;

TEST_F(CheckedRunTest, NoFileIsReadTwiceAndTheJoinedFileOnlyWhereAListNamesItOrOnAStick) {
  using D = SplitParts::Digests;
  using kit::VolumeKind;
  const struct {
    const char* what;
    Lists lists;
    int readBacks;
    VolumeKind volume = VolumeKind::Fixed;
  } cases[] = {
      {"no list", {}, 0},
      {"a list of other files", {{"other.md5", "0123456789abcdef0123456789abcdef  other\n"}}, 0},
      {"a list of the parts", {{"MD5SUMS", SplitParts::SumLines(&D::md5, true, false)}}, 0},
      {"a list of the joined file", {{"clip.crc", CrcOfOutput()}}, 1},
      {"no list, onto a stick", {}, 1, VolumeKind::Removable},
      // One read-back serves the list and the bytes written alike.
      {"a list of the joined file, onto a share",
       {{"clip.crc", CrcOfOutput()}},
       1,
       VolumeKind::Network},
  };
  test::FaultyFileSystem* files = nullptr;
  VolumeKind volume = VolumeKind::Fixed;
  prepare_ = [&](test::FaultyFileSystem& system) {
    files = &system;
    system.ReportedVolumeKind = volume;
  };
  beforeJoin_ = [&] { files->CountOperations(); };
  std::optional<Counts> withoutList;
  for (const auto& example : cases) {
    SCOPED_TRACE(example.what);
    volume = example.volume;
    JoinParts(example.lists);
    EXPECT_EQ(Form().BitBtnCancel->Caption(), "Joining complete - close this window");
    Counts counts;
    for (const test::OperationRecord& record : files->CountedOperations()) {
      ++counts[{record.operation, record.path}];
    }
    // Each part is opened once in a run, for its size and its copy, where the system lets a run
    // hold its sources open (else once more for its copy), and read as often as without any
    // list.
    const int opens = files->FilesToHoldOpen() > 0 ? 1 : 2;
    for (const std::string& part : SplitParts::kNames) {
      const std::pair<FileOperation, std::string> opened{FileOperation::OpenForReading,
                                                         FullPath(part)};
      const std::pair<FileOperation, std::string> read{FileOperation::Read, FullPath(part)};
      EXPECT_EQ(counts[opened], opens) << part;
      if (withoutList) {
        EXPECT_EQ(counts[read], (*withoutList)[read]) << part;
      }
    }
    const std::string output = FullPath(SplitParts::kOutput);
    EXPECT_EQ((counts[{FileOperation::OpenForReadBack, output}]), example.readBacks);
    EXPECT_EQ((counts[{FileOperation::OpenForReading, output}]), 0);
    if (!withoutList) withoutList = counts;
    Clear();
  }
}

TEST_F(CheckedRunTest, TheFileBarFollowsTheReadBackAndTheJoinedBarStaysFull) {
  std::vector<int> fileBar;
  std::vector<int> joinedBar;
  std::string barName;
  beforeJoin_ = [&] {
    Peer().OnPump = [&](int) {
      if (!Form().LabelJoining->Caption().starts_with("Checking file")) return;
      EXPECT_EQ(Form().LabelJoining->Caption(), "Checking file " + FullPath(SplitParts::kOutput));
      fileBar.push_back(Form().ProgressBarFile->Position());
      joinedBar.push_back(Form().ProgressBarJoined->Position());
      barName = Form().ProgressBarFile->AccessibleName();
    };
  };
  JoinParts({{"clip.crc", CrcOfOutput()}});
  ASSERT_FALSE(fileBar.empty());
  EXPECT_TRUE(std::is_sorted(fileBar.begin(), fileBar.end()));
  EXPECT_LT(fileBar.front(), 5);
  EXPECT_EQ(fileBar.back(), 100);
  // The million bytes come in many moves, each one looked at.
  EXPECT_GT(fileBar.size(), 100u);
  EXPECT_EQ(joinedBar, std::vector<int>(joinedBar.size(), 100));
  EXPECT_EQ(barName, "Checking file");
}

TEST_F(CheckedRunTest, CancelStopsTheReadBackAndTheRunEndsCancelled) {
  const std::string output = FullPath(SplitParts::kOutput);
  bool cancelled = false;
  int readsAfterCancel = 0;
  int fileBarAtCancel = -1;
  prepare_ = [&](test::FaultyFileSystem& system) {
    system.BeforeOperation = [&](FileOperation operation, const std::string& path) {
      if (cancelled && operation == FileOperation::Read && path == output) ++readsAfterCancel;
    };
  };
  beforeJoin_ = [&] {
    kit::Application->Desktop().SetLongRun(std::chrono::seconds(0));
    kit::headless::Desktop().SetWindowActive(false);
    int checkLooks = 0;
    Peer().OnPump = [&, checkLooks](int) mutable {
      if (cancelled || !Form().LabelJoining->Caption().starts_with("Checking file")) return;
      if (++checkLooks < 10) return;
      cancelled = true;
      fileBarAtCancel = Form().ProgressBarFile->Position();
      kit::headless::Click(*Form().BitBtnCancel);
    };
  };
  const std::string joined = JoinParts({{"clip.crc", CrcOfOutput()}});

  ASSERT_TRUE(cancelled);
  EXPECT_EQ(readsAfterCancel, 0);
  EXPECT_LT(fileBarAtCancel, 100);
  EXPECT_EQ(Form().ProgressBarFile->Position(), fileBarAtCancel);
  EXPECT_TRUE(Boxes().empty());
  // What was joined was complete and stays; only its check was stopped.
  EXPECT_TRUE(Joined() == joined);
  EXPECT_EQ(Form().BitBtnCancel->Caption(), "Joining cancel - close this window");
  EXPECT_EQ(Form().LabelJoining->Caption(), "The check against clip.crc was stopped");
  EXPECT_EQ(kit::headless::Desktop().Calls().back(),
            "notify Plyweld|Joining cancelled: " + output + " keeps what was written");
  kit::headless::Click(*Form().BitBtnCancel);
  EXPECT_TRUE(kit::Application->Terminated());
}

}  // namespace
