#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "kit/files/in_out_error.h"
#include "kit/peers/headless/headless_desktop.h"
#include "kit/peers/headless/user.h"
#include "kit/widgets/desktop_session.h"
#include "support/faulty_file_system.h"
#include "support/window_test.h"

namespace {

using kit::headless::Click;
using test::WindowTest;

// A run as the desktop sees it, through a desktop that records every call.
class DesktopRunTest : public WindowTest {
 protected:
  TFormMain& Start() {
    MakeFile("a", 5000, 1);
    MakeFile("b", 3000, 2);
    std::filesystem::create_directory(Directory() / "sub");
    TFormMain& form = StartWindow();
    Desktop().ClearCalls();
    return form;
  }
  kit::headless::HeadlessDesktop& Desktop() { return kit::headless::Desktop(); }
  // Every run counts as long, so that only the window decides whether its end is notified.
  void EveryRunLong() { kit::Application->Desktop().SetLongRun(std::chrono::seconds(0)); }
  // The calls but those of progress that is not marked.
  std::vector<std::string> CallsBesideProgress() const {
    std::vector<std::string> calls;
    for (const std::string& call : kit::headless::Desktop().Calls()) {
      if (!call.starts_with("progress ") || call.ends_with(" troubled")) calls.push_back(call);
    }
    return calls;
  }
};

TEST_F(DesktopRunTest, StaysAwakeAndShowsTheJoinedBarUntilTheRunEnds) {
  TFormMain& form = Start();
  std::vector<std::string> joinedBar{"progress 0"};
  bool awakeAtEveryLook = true;
  Peer().OnPump = [&](int) {
    awakeAtEveryLook = awakeAtEveryLook && Desktop().Awake();
    const std::string shown = "progress " + std::to_string(form.ProgressBarJoined->Position());
    if (joinedBar.back() != shown) joinedBar.push_back(shown);
  };
  Join({"a", "b"});

  EXPECT_TRUE(awakeAtEveryLook);
  EXPECT_FALSE(Desktop().Awake());
  std::vector<std::string> expected{"awake"};
  expected.insert(expected.end(), joinedBar.begin(), joinedBar.end());
  expected.insert(expected.end(), {"hidden", "asleep"});
  EXPECT_EQ(Desktop().Calls(), expected);
  EXPECT_EQ(joinedBar.back(), "progress 100");
  EXPECT_GT(joinedBar.size(), 5u);
}

TEST_F(DesktopRunTest, EveryEndOfARunLetsTheMachineSleepAndHidesTheProgress) {
  const struct {
    const char* how;
    std::string output;
    bool cancel;
    std::vector<std::string> calls;
  } cases[] = {
      {"complete", "joinedfiles.txt", false, {"awake", "hidden", "asleep"}},
      {"cancelled", "joinedfiles.txt", true, {"awake", "hidden", "asleep"}},
      // A directory of that name cannot be created as the output: the end, then its two boxes.
      {"failed", "sub", false, {"awake", "hidden", "asleep"}},
  };
  for (const auto& example : cases) {
    SCOPED_TRACE(example.how);
    TFormMain& form = Start();
    kit::headless::TypeText(*form.EditNewFile, example.output);
    if (example.cancel) {
      // After enlarging, measuring the two and the call before the first, its second block.
      Peer().OnPump = [&](int pump) {
        if (pump == 6) Click(*form.BitBtnCancel);
      };
    }
    Join({"a", "b"});
    EXPECT_EQ(CallsBesideProgress(), example.calls);
    EXPECT_FALSE(Desktop().Awake());
  }
}

// A failed run's boxes wait for someone to answer them. Whoever is not there meanwhile finds the
// machine free to sleep, the progress gone and, for a long run, the notification of its end:
// whatever failed, the output's creation, a write, the final flush or the closing of the output,
// or a join refused for want of room.
TEST_F(DesktopRunTest, TheDesktopHearsOfAFailedEndBeforeItsBoxes) {
  const struct {
    const char* what;
    std::string output;
    std::optional<test::FileOperation> failing;
    std::optional<kit::VolumeRoom> room;
  } cases[] = {
      // A directory of that name cannot be created as the output.
      {"not created", "sub", std::nullopt, std::nullopt},
      {"a write failed", "joinedfiles.txt", test::FileOperation::Write, std::nullopt},
      {"the flush failed", "joinedfiles.txt", test::FileOperation::Flush, std::nullopt},
      {"the closing failed", "joinedfiles.txt", test::FileOperation::Close, std::nullopt},
      {"no room", "joinedfiles.txt", std::nullopt, kit::VolumeRoom{.freeSpace = 4096}},
  };
  for (const auto& example : cases) {
    SCOPED_TRACE(example.what);
    MakeFile("a", 5000, 1);
    MakeFile("b", 3000, 2);
    std::filesystem::create_directory(Directory() / "sub");
    const std::string output = FullPath(example.output);
    TFormMain& form = StartWindow([&](test::FaultyFileSystem& system) {
      system.BeforeOperation = [&](test::FileOperation operation, const std::string& path) {
        if (operation == example.failing && path == output)
          throw kit::EInOutError("I/O error 5", 5);
      };
      system.ReportedRoom = example.room;
    });
    EveryRunLong();
    Desktop().SetWindowActive(false);
    kit::headless::TypeText(*form.EditNewFile, example.output);
    std::vector<std::string> atBoxes;
    Peer().OnMessageBox = [&](const kit::headless::ShownBox& box) {
      const bool notified =
          !Desktop().Calls().empty() && Desktop().Calls().back().starts_with("notify");
      atBoxes.push_back(box.text.substr(0, 9) + (Desktop().Awake() ? " awake" : " asleep") +
                        (notified ? ", notified" : ""));
    };
    Join({"a", "b"});
    Peer().OnMessageBox = nullptr;
    ASSERT_FALSE(atBoxes.empty());
    for (const std::string& box : atBoxes) EXPECT_TRUE(box.ends_with("asleep, notified")) << box;
  }
}

TEST_F(DesktopRunTest, AFailureMarksTheProgressUntilTheRunEnds) {
  MakeFile("a", 5000, 1);
  MakeFile("broken", 3000, 2);
  MakeFile("c", 4000, 3);
  TFormMain& form = StartWindow([](test::FaultyFileSystem& system) {
    system.BeforeOperation = [](test::FileOperation operation, const std::string& path) {
      if (operation == test::FileOperation::Read && path.ends_with("broken"))
        throw kit::EInOutError("I/O error 5", 5);
    };
  });
  Desktop().ClearCalls();
  Join({"a", "broken", "c"});
  ASSERT_EQ(Boxes().size(), 1u);
  EXPECT_EQ(form.BitBtnCancel->Caption(), "Joining complete - close this window");

  // Unmarked up to the failure, marked from it on, also as the percentage moves on with the
  // next file; then hidden.
  const std::vector<std::string>& calls = Desktop().Calls();
  const auto marked = std::find_if(calls.begin(), calls.end(), [](const std::string& call) {
    return call.ends_with(" troubled");
  });
  ASSERT_NE(marked, calls.end());
  const auto hidden = std::find(marked, calls.end(), "hidden");
  ASSERT_NE(hidden, calls.end());
  std::vector<std::string> before(calls.begin(), marked), during(marked, hidden);
  ASSERT_FALSE(before.empty());
  EXPECT_EQ(before.front(), "awake");
  EXPECT_EQ(std::count_if(before.begin(), before.end(),
                          [](const std::string& call) { return call.starts_with("progress "); }),
            static_cast<long>(before.size()) - 1);
  EXPECT_GT(during.size(), 2u);
  for (const std::string& call : during) {
    EXPECT_TRUE(call.starts_with("progress ") && call.ends_with(" troubled")) << call;
  }
  // The whole run's bar ends short of 100: the broken file's bytes were never joined.
  const auto percent = [](const std::string& call) { return std::stoi(call.substr(9)); };
  EXPECT_GT(percent(during.back()), percent(during.front()));
  EXPECT_EQ(percent(during.back()), form.ProgressBarJoined->Position());
  EXPECT_EQ(std::vector<std::string>(hidden, calls.end()),
            (std::vector<std::string>{"hidden", "asleep"}));
}

TEST_F(DesktopRunTest, OnlyALongRunEndedInTheBackgroundIsNotified) {
  const struct {
    const char* what;
    bool longRun;
    bool active;
    std::string output;
    bool cancel;
    std::string notified;  // empty: no notification
  } cases[] = {
      {"long, in the background", true, false, "joinedfiles.txt", false,
       "Plyweld|Joining complete: "},
      {"long, cancelled", true, false, "joinedfiles.txt", true, "Plyweld|Joining cancelled: "},
      {"long, failed", true, false, "sub", false, "Plyweld|Joining failed: "},
      {"long, in front", true, true, "joinedfiles.txt", false, ""},
      {"short, in the background", false, false, "joinedfiles.txt", false, ""},
  };
  for (const auto& example : cases) {
    SCOPED_TRACE(example.what);
    TFormMain& form = Start();
    if (example.longRun) EveryRunLong();
    Desktop().SetWindowActive(example.active);
    kit::headless::TypeText(*form.EditNewFile, example.output);
    if (example.cancel) {
      // After enlarging, measuring the two and the call before the first, its second block.
      Peer().OnPump = [&](int pump) {
        if (pump == 6) Click(*form.BitBtnCancel);
      };
    }
    Join({"a", "b"});
    const std::vector<std::string>& calls = Desktop().Calls();
    ASSERT_FALSE(calls.empty());
    if (example.notified.empty()) {
      EXPECT_FALSE(calls.back().starts_with("notify"));
      continue;
    }
    std::string expected = "notify " + example.notified + FullPath(example.output);
    if (example.cancel) expected += " keeps what was written";
    EXPECT_EQ(calls.back(), expected);
    // The user learns of the end once the machine may sleep again.
    ASSERT_GE(calls.size(), 2u);
    EXPECT_EQ(calls[calls.size() - 2], "asleep");
  }
}

TEST_F(DesktopRunTest, AFailureOutsideARunTouchesNothingOfTheDesktop) {
  TFormMain& form = Start();
  std::filesystem::remove(Directory() / "a");
  kit::headless::SelectFiles(*form.FileListBox, {"a", "b"});
  ASSERT_FALSE(Boxes().empty());
  EXPECT_TRUE(Desktop().Calls().empty());
}

// A desktop that keeps its record after the session has gone.
class RecordingDesktop : public kit::headless::HeadlessDesktop {
 public:
  explicit RecordingDesktop(std::vector<std::string>& record) : record_(record) {}
  ~RecordingDesktop() override { record_ = Calls(); }

 private:
  std::vector<std::string>& record_;
};

TEST(DesktopSessionTest, AMarkLastsOnlyUntilItsRunEnds) {
  std::vector<std::string> record;
  {
    kit::DesktopSession session(std::make_unique<RecordingDesktop>(record));
    session.RunStarted();
    session.RunTroubled();
    session.RunTroubled();
    session.RunEnded(kit::RunEnd::Failed, "out");
    session.RunStarted();
    session.RunProgressed(30);
  }
  EXPECT_EQ(record, (std::vector<std::string>{"awake", "progress 0", "progress 0 troubled",
                                              "hidden", "asleep", "awake", "progress 0",
                                              "progress 30", "hidden", "asleep"}));
}

TEST(DesktopSessionTest, AProgramEndingDuringARunLetsTheMachineSleep) {
  std::vector<std::string> record;
  {
    kit::DesktopSession session(std::make_unique<RecordingDesktop>(record));
    session.RunStarted();
    session.RunProgressed(40);
    session.RunProgressed(40);
  }
  EXPECT_EQ(record,
            (std::vector<std::string>{"awake", "progress 0", "progress 40", "hidden", "asleep"}));
}

}  // namespace
