#include <gtest/gtest.h>

#include <filesystem>
#include <utility>

#include "kit/files/in_out_error.h"
#include "kit/peers/headless/user.h"
#include "support/faulty_file_system.h"
#include "support/file_bytes.h"
#include "support/look_readings.h"
#include "support/window_test.h"

namespace {

using kit::headless::Click;
using kit::headless::SelectFiles;
using test::WindowTest;

// The bars as they stand at each pending-events call of a run.
using BarReadings = std::vector<std::pair<int, int>>;

TEST_F(WindowTest, JoinsSelectedFilesInListOrder) {
  const std::string a = MakeFile("a", 10, 1);
  MakeFile("b", 0, 2);
  const std::string c = MakeFile("c", 2048, 3);
  MakeFile("d", 77, 4);
  TFormMain& form = StartWindow();

  Join({"c", "b", "a"});  // the order of selecting does not matter

  EXPECT_EQ(Output(), a + c);
  EXPECT_TRUE(Boxes().empty());
  EXPECT_EQ(form.BitBtnCancel->Caption(), "Joining complete - close this window");
  EXPECT_EQ(form.ProgressBarJoined->Position(), 100);
  EXPECT_FALSE(form.LabelJoining->Visible());
  EXPECT_FALSE(form.ProgressBarFile->Visible());
  EXPECT_TRUE(form.Label3->Visible());
  EXPECT_TRUE(form.ProgressBarJoined->Visible());
  EXPECT_EQ(form.Height(), 353);
  EXPECT_FALSE(form.PanelStart->Enabled());
  EXPECT_FALSE(form.BitBtnJoin->Enabled());
  EXPECT_FALSE(kit::Application->Terminated());
  // The new file is not listed, and nothing can be selected any more.
  EXPECT_EQ(form.FileListBox->Items(), (std::vector<std::string>{"a", "b", "c", "d"}));
  kit::headless::ClickItem(*form.FileListBox, 3);
  EXPECT_FALSE(form.FileListBox->Selected(3));
}

// Parts cut by a splitter, numbered without padding, as a download site names them: the list
// and the join follow their numbers, not the characters of the numbers.
TEST_F(WindowTest, NumberedPartsAreJoinedInTheOrderOfTheirNumbers) {
  std::string joined;
  std::vector<std::string> names;
  for (int part = 1; part <= 12; ++part) {
    names.push_back("clip.part" + std::to_string(part));
    joined += MakeFile(names.back(), 700 + part, static_cast<unsigned>(part));
  }
  TFormMain& form = StartWindow();
  EXPECT_EQ(form.FileListBox->Items(), names);
  Join({names.rbegin(), names.rend()});
  EXPECT_TRUE(Output("clip") == joined);
}

TEST_F(WindowTest, ReplacesAnExistingOutputThatIsNotSelected) {
  const std::string a = MakeFile("a", 1500, 1);
  MakeFile("joinedfiles.txt", 9000, 2);
  StartWindow();
  Join({"a"});
  EXPECT_EQ(Output(), a);
}

TEST_F(WindowTest, JoinsUnderTheTypedName) {
  const std::string a = MakeFile("a", 300, 1);
  std::filesystem::create_directory(Directory() / "sub");
  TFormMain& form = StartWindow();
  kit::headless::TypeText(
      *form.EditNewFile,
      "sub" + std::string(kit::Application->FileSystem().PathDelimiter()) + "out & more.bin");
  Join({"a"});
  EXPECT_EQ(test::ReadBytes(Directory() / "sub" / "out & more.bin"), a);
}

TEST_F(WindowTest, BarsMoveAfterEveryBlockIncludingTheLastEmptyRead) {
  const struct {
    std::size_t size;
    BarReadings afterBlocks;
  } cases[] = {
      {3000, {{34, 34}, {68, 68}, {100, 100}, {100, 100}}},
      {1024, {{100, 100}, {100, 100}}},
      {1050, {{97, 97}, {100, 100}, {100, 100}}},
  };
  for (const auto& example : cases) {
    SCOPED_TRACE(example.size);
    std::filesystem::remove(Directory() / "joinedfiles.txt");  // so that one item is listed
    MakeFile("source", example.size);
    TFormMain& form = StartWindow();
    BarReadings readings;
    Peer().OnPump = [&](int) {
      readings.emplace_back(form.ProgressBarFile->Position(), form.ProgressBarJoined->Position());
    };
    Join({"source"});
    // The first calls come before any copying: after enlarging, after measuring the source, and
    // before the item.
    BarReadings expected{{0, 0}, {0, 0}, {0, 0}};
    expected.insert(expected.end(), example.afterBlocks.begin(), example.afterBlocks.end());
    test::ExpectReadingsThenTheLastAgain(readings, expected);
    EXPECT_EQ(form.LabelJoining->Caption(), "Joining file " + FullPath("source"));
  }
}

TEST_F(WindowTest, FileBarKeepsThePreviousValueForAnEmptySource) {
  MakeFile("a", 1000, 1);
  MakeFile("b", 0, 2);
  TFormMain& form = StartWindow();
  Join({"a", "b"});
  ASSERT_EQ(form.LabelJoining->Caption(), "Joining file " + FullPath("b"));
  EXPECT_EQ(form.ProgressBarFile->Position(), 100);
}

TEST_F(WindowTest, EmptyOutputNameFailsAndCopiesNothing) {
  MakeFile("a", 100);
  TFormMain& form = StartWindow();
  kit::headless::TypeText(*form.EditNewFile, "");
  Join({"a"});

  ASSERT_EQ(Boxes().size(), 2u);
  ExpectWarning(Boxes()[0], WarningText("", "create"));
  EXPECT_EQ(Boxes()[1].text, "Joining failed!");
  EXPECT_EQ(Boxes()[1].caption, "Exit");
  EXPECT_EQ(Boxes()[1].icon, kit::MessageIcon::Stop);
  EXPECT_EQ(Boxes()[1].owner, &form);
  EXPECT_EQ(form.Height(), 353);
  EXPECT_FALSE(form.PanelStart->Enabled());
  EXPECT_TRUE(form.LabelJoining->Visible());
  EXPECT_EQ(form.LabelJoining->Caption(), "Joining file:");
  EXPECT_TRUE(form.ProgressBarFile->Visible());
  EXPECT_EQ(form.ProgressBarFile->Position(), 0);
  EXPECT_EQ(form.BitBtnCancel->Caption(), "Cancel");
  EXPECT_FALSE(std::filesystem::exists(Directory() / "joinedfiles.txt"));

  Click(*form.BitBtnCancel);  // the run never set the flag: the first click only sets it
  EXPECT_EQ(form.BitBtnCancel->Caption(), "Joining cancel - close this window");
  EXPECT_FALSE(kit::Application->Terminated());
  Click(*form.BitBtnCancel);
  EXPECT_TRUE(kit::Application->Terminated());
}

TEST_F(WindowTest, SourceThatDisappearsBeforeItsTurnIsReportedAndPassedOver) {
  const std::string a = MakeFile("a", 100, 1);
  MakeFile("b", 2000, 2);
  const std::string c = MakeFile("c", 300, 3);
  TFormMain& form = StartWindow();
  // The fifth pending-events call, after enlarging and measuring the three, comes before the
  // first item is copied.
  Peer().OnPump = [&](int pump) {
    if (pump == 5) std::filesystem::remove(Directory() / "b");
  };
  Join({"a", "b", "c"});
  EXPECT_EQ(Output(), a + c);
  ASSERT_EQ(Boxes().size(), 1u);
  ExpectWarning(Boxes()[0], WarningText("b", "open"));
  EXPECT_EQ(form.BitBtnCancel->Caption(), "Joining complete - close this window");
}

TEST_F(WindowTest, SourceThatHadNoBytesWhenMeasuredIsCopiedWholeWithoutWarning) {
  MakeFile("grows", 100);
  TFormMain& form = StartWindow();
  SelectFiles(*form.FileListBox, {"grows"});
  ASSERT_TRUE(form.BitBtnJoin->Enabled());
  test::WriteBytes(Directory() / "grows", "");  // the run will measure a total of 0
  const std::string later = test::PatternBytes(5000, 9);
  Peer().OnPump = [&](int pump) {
    if (pump == 2) test::WriteBytes(Directory() / "grows", later);
  };
  Click(*form.BitBtnJoin);
  EXPECT_EQ(Output(), later);
  EXPECT_TRUE(Boxes().empty());
  EXPECT_EQ(form.ProgressBarJoined->Position(), 100);
}

TEST_F(WindowTest, SourceThatGrowsWhileCopiedIsCopiedToItsNewEnd) {
  const std::string start = MakeFile("grows", 2000, 1);
  const std::string more = test::PatternBytes(3000, 2);
  StartWindow();
  Peer().OnPump = [&](int pump) {
    // After the first block: enlarging, measuring and the call before the item come first.
    if (pump == 4) test::WriteBytes(Directory() / "grows", start + more);
  };
  Join({"grows"});
  EXPECT_EQ(Output(), start + more);
  EXPECT_TRUE(Boxes().empty());
}

// A failure in the middle of a run. A source that fails is named, its copied blocks stay, and
// the run goes on to "complete" with the next source. An output that fails to take a write, or
// to put written bytes on the device (found later, during another source), no longer holds what
// was joined: it is named, nothing more is copied, and the run ends failed. Every file opened is
// closed again.
TEST_F(WindowTest, AFailureWhileCopyingEndsThatSourceOrTheRun) {
  const std::string a = MakeFile("a", 3000, 1);
  const std::string b = MakeFile("b", 100, 2);
  const std::string complete = "Joining complete - close this window";
  const struct {
    test::FileOperation operation;
    std::string failingPath;
    int failOnCall;
    std::string output;
    std::vector<std::string> warnings;
    bool failed;
  } cases[] = {
      {test::FileOperation::Read,
       FullPath("a"),
       3,
       a.substr(0, 2048) + b,
       {WarningText("a", "open")},
       false},
      {test::FileOperation::Size, FullPath("a"), 1, b, {WarningText("a", "open")}, false},
      {test::FileOperation::Close, FullPath("a"), 1, a + b, {WarningText("a", "open")}, false},
      {test::FileOperation::Write,
       FullPath("joinedfiles.txt"),
       2,
       a.substr(0, 1024),
       {WarningText("joinedfiles.txt", "create")},
       true},
      // Small sources gather whole before the device is given them, at the run's end: any of
      // their bytes may be those lost.
      {test::FileOperation::WriteBack,
       FullPath("joinedfiles.txt"),
       1,
       a + b,
       {WarningText("joinedfiles.txt", "create")},
       true},
  };
  for (const auto& example : cases) {
    SCOPED_TRACE(testing::Message() << static_cast<int>(example.operation));
    test::FaultyFileSystem* faulty = nullptr;
    TFormMain& form = StartWindow([&](test::FaultyFileSystem& system) {
      faulty = &system;
      system.DeviceStillWriting = [] { return false; };
    });
    test::FaultyFileSystem& system = *faulty;
    int calls = 0;
    bool measuring = true;
    system.BeforeOperation = [&](test::FileOperation operation, const std::string& path) {
      if (operation == test::FileOperation::CreateAlways) measuring = false;
      if (!measuring && operation == example.operation && path == example.failingPath &&
          ++calls == example.failOnCall) {
        throw kit::EInOutError("I/O error 5", 5);
      }
    };
    Join({"a", "b"});
    EXPECT_EQ(Output(), example.output);
    std::vector<std::string> shown;
    for (const auto& box : Boxes()) shown.push_back(box.text);
    std::vector<std::string> expected = example.warnings;
    if (example.failed) expected.push_back("Joining failed!");
    EXPECT_EQ(shown, expected);
    EXPECT_EQ(form.BitBtnCancel->Caption(), example.failed ? "Cancel" : complete);
    EXPECT_EQ(system.OpenFiles(), 0);
  }
}

}  // namespace
