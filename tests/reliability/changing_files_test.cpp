// Files change under the window between measuring and copying, or while a source is copied, and
// the listed directory may go away while it is shown. Nothing hangs, the boxes name what could not
// be copied, and the output holds what each source held when it was read.
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "kit/files/move_pace.h"
#include "kit/peers/headless/user.h"
#include "kit/widgets/application.h"
#include "support/file_bytes.h"
#include "support/look_readings.h"
#include "support/window_checks.h"
#include "support/window_test.h"

namespace {

namespace fs = std::filesystem;
using test::WindowTest;

// Pending-events calls of a run over a (3,000 bytes), b and c, all selected: 1 after enlarging,
// 2 to 4 after measuring each, 5 before a, 6 to 9 after a's four passes, 10 before b, 11 after
// b's first block.
constexpr int kBeforeCopying = 5;
constexpr int kBeforeItsTurn = 10;
constexpr int kAfterItsFirstBlock = 11;

class ChangingSourceTest : public WindowTest {
 protected:
  void SetUp() override {
    a_ = MakeFile("a", 3000, 1);
    b_ = MakeFile("b", 2500, 2);
    c_ = MakeFile("c", 500, 3);
  }

  fs::path B() const { return Directory() / "b"; }

  std::string a_, b_, c_;
};

TEST_F(ChangingSourceTest, SourceChangedBetweenMeasuringAndCopyingOrWhileCopied) {
  const std::string more = test::PatternBytes(3000, 9);
  const std::string other = test::PatternBytes(4000, 8);
  const struct {
    const char* change;
    int atPump;
    std::function<void()> act;
    std::string expectedB;  // what the output holds of b
    bool reported;
    int joinedBar;
  } cases[] = {
      {"shrinks before its turn", kBeforeItsTurn, [&] { fs::resize_file(B(), 1000); },
       b_.substr(0, 1000), false, 75},
      {"shrinks to nothing before its turn", kBeforeCopying, [&] { fs::resize_file(B(), 0); }, "",
       false, 58},
      {"shrinks while copied", kAfterItsFirstBlock, [&] { fs::resize_file(B(), 1500); },
       b_.substr(0, 1500), false, 83},
      {"grows before its turn", kBeforeItsTurn, [&] { test::WriteBytes(B(), b_ + more); },
       b_ + more, false, 100},
      {"vanishes while copied", kAfterItsFirstBlock, [&] { fs::remove(B()); }, b_, false, 100},
      {"is replaced while copied", kAfterItsFirstBlock,
       [&] {
         test::WriteBytes(Directory() / "new", other);
         fs::rename(Directory() / "new", B());
       },
       b_, false, 100},
      {"is replaced by a FIFO before its turn", kBeforeItsTurn,
       [&] {
         fs::remove(B());
         ASSERT_EQ(::mkfifo(B().c_str(), 0600), 0);
       },
       "", true, 58},
      {"is replaced by a directory before its turn", kBeforeItsTurn,
       [&] {
         fs::remove(B());
         fs::create_directory(B());
       },
       "", true, 58},
      {"is replaced by a link to an endless device", kBeforeCopying,
       [&] {
         fs::remove(B());
         fs::create_symlink("/dev/zero", B());
       },
       "", true, 58},
  };
  for (const auto& example : cases) {
    SCOPED_TRACE(example.change);
    fs::remove_all(B());
    test::WriteBytes(B(), b_);
    fs::remove(Directory() / "joinedfiles.txt");
    test::FaultyFileSystem* faulty = nullptr;
    TFormMain& form = StartWindow([&](test::FaultyFileSystem& system) { faulty = &system; });
    Peer().OnPump = [&](int pump) {
      if (pump == example.atPump) example.act();
    };
    Join({"a", "b", "c"});

    test::ExpectSameBytes(Output(), a_ + example.expectedB + c_);
    std::vector<std::string> boxes;
    for (const auto& box : Boxes()) boxes.push_back(box.text);
    EXPECT_EQ(boxes, example.reported ? std::vector<std::string>{WarningText("b", "open")}
                                      : std::vector<std::string>{});
    EXPECT_EQ(form.ProgressBarJoined->Position(), example.joinedBar);
    EXPECT_EQ(form.BitBtnCancel->Caption(), test::kCompleteCaption);
    EXPECT_EQ(faulty->OpenFiles(), 0);
  }
}

// With moves of eight blocks between two looks, a source that changes after its first move is
// still copied to its end as it is then, and every look shows the bars of the bytes moved.
TEST_F(WindowTest, WithLargeMovesASourceThatChangesWhileCopiedIsCopiedToItsEnd) {
  // After enlarging, after measuring, before the item, after one move.
  constexpr int kAfterTheFirstMove = 4;
  const std::string start = test::PatternBytes(40000, 4);
  const std::string more = test::PatternBytes(30000, 5);
  const struct {
    const char* change;
    std::function<void(const fs::path&)> act;
    std::string output;
    std::vector<int> fileBars;  // at each look after a move
  } cases[] = {
      {"grows",
       [&](const fs::path& path) { test::WriteBytes(path, start + more); },
       start + more,
       {20, 40, 61, 81, 100, 100, 100, 100, 100, 100}},
      {"shrinks within the next move",
       [](const fs::path& path) { fs::resize_file(path, 12000); },
       start.substr(0, 12000),
       {20, 30, 30}},
      {"shrinks below what was moved",
       [](const fs::path& path) { fs::resize_file(path, 5000); },
       start.substr(0, 8192),
       {20, 20}},
  };
  for (const auto& example : cases) {
    SCOPED_TRACE(example.change);
    test::WriteBytes(Directory() / "b", start);
    fs::remove(Directory() / "joinedfiles.txt");
    TFormMain& form = StartWindow();
    kit::Application->SetPace(kit::MovePace::Fixed(8));
    std::vector<int> fileBars;
    Peer().OnPump = [&](int pump) {
      if (pump >= kAfterTheFirstMove) fileBars.push_back(form.ProgressBarFile->Position());
      if (pump == kAfterTheFirstMove) example.act(Directory() / "b");
    };
    Join({"b"});
    test::ExpectSameBytes(Output(), example.output);
    test::ExpectReadingsThenTheLastAgain(fileBars, example.fileBars);
    EXPECT_TRUE(Boxes().empty());
    EXPECT_EQ(form.BitBtnCancel->Caption(), test::kCompleteCaption);
  }
}

class DeletedDirectoryTest : public WindowTest {
 protected:
  // Shows a directory of two files, selects both, then deletes the directory.
  TFormMain& ShowSelectAndDelete() {
    fs::create_directory(Directory() / "shown");
    test::WriteBytes(Directory() / "shown" / "x", test::PatternBytes(100, 1));
    test::WriteBytes(Directory() / "shown" / "y", test::PatternBytes(200, 2));
    TFormMain& form = StartWindow([&](test::FaultyFileSystem& system) { faulty_ = &system; });
    kit::headless::OpenDirectory(*form.DirectoryListBox, "shown");
    kit::headless::SelectFiles(*form.FileListBox, {"x", "y"});
    EXPECT_EQ(form.LabelSelAmount->Caption(), "Seleted 300 bytes");
    EXPECT_TRUE(Boxes().empty());
    fs::remove_all(Directory() / "shown");
    return form;
  }

  std::string Shown(const std::string& name) const {
    return FullPath("shown") + std::string(kit::Application->FileSystem().PathDelimiter()) + name;
  }

  test::FaultyFileSystem* faulty_ = nullptr;
};

TEST_F(DeletedDirectoryTest, SelectingInItWarnsAndCountsNothing) {
  TFormMain& form = ShowSelectAndDelete();
  kit::headless::ClickItem(*form.FileListBox, 0);
  EXPECT_EQ(form.LabelSelAmount->Caption(), "Seleted 0 bytes");
  EXPECT_FALSE(form.BitBtnJoin->Enabled());
  // The click and the change each measure twice.
  test::ExpectBoxes(Boxes(), std::vector(4, test::WarningBox(Shown("x"), "open")), form);
  EXPECT_EQ(faulty_->OpenFiles(), 0);
}

TEST_F(DeletedDirectoryTest, JoiningFromItFailsToCreateTheOutput) {
  TFormMain& form = ShowSelectAndDelete();
  kit::headless::Click(*form.BitBtnJoin);
  test::ExpectBoxes(
      Boxes(),
      {test::WarningBox(Shown("x"), "open"), test::WarningBox(Shown("y"), "open"),
       test::WarningBox(Shown("joinedfiles.txt"), "create"), test::JoiningFailedBox()},
      form);
  EXPECT_EQ(form.BitBtnCancel->Caption(), "Cancel");
  EXPECT_TRUE(form.ProgressBarFile->Visible());
  EXPECT_EQ(faulty_->OpenFiles(), 0);
}

TEST_F(DeletedDirectoryTest, BrowsingAwayFromItWorks) {
  TFormMain& form = ShowSelectAndDelete();
  kit::headless::OpenDirectory(*form.DirectoryListBox, test::TextOf(Directory().filename()));
  EXPECT_TRUE(Boxes().empty());
  EXPECT_EQ(form.DirectoryListBox->Directory(), test::TextOf(Directory()));
  EXPECT_EQ(form.FileListBox->Items(), std::vector<std::string>{});
  EXPECT_EQ(form.LabelSelAmount->Caption(), "Seleted 0 bytes");
}

}  // namespace
