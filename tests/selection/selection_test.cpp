#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>

#include "kit/peers/headless/user.h"
#include "support/file_bytes.h"
#include "support/window_test.h"

namespace {

using kit::headless::ClickItem;
using kit::headless::Modifier;
using kit::headless::SelectFiles;
using test::WindowTest;

TEST_F(WindowTest, SelectionTotalDecidesJoin) {
  MakeFile("empty1", 0);
  MakeFile("empty2", 0);
  MakeFile("seven", 700);
  MakeFile("three", 3000);
  TFormMain& form = StartWindow();
  const struct {
    std::vector<std::string> selected;
    const char* label;
    bool joinEnabled;
  } cases[] = {
      {{"seven"}, "Seleted 700 bytes", true},
      {{"empty1", "empty2"}, "Seleted 0 bytes", false},
      {{"seven", "three", "empty1"}, "Seleted 3700 bytes", true},
      {{"empty2"}, "Seleted 0 bytes", false},
  };
  for (const auto& example : cases) {
    SelectFiles(*form.FileListBox, example.selected);
    EXPECT_EQ(form.LabelSelAmount->Caption(), example.label);
    EXPECT_EQ(form.BitBtnJoin->Enabled(), example.joinEnabled);
  }
  EXPECT_TRUE(Boxes().empty());
}

// A change of selection opens nothing, neither the files nor the checksum list beside them, and
// makes no call to the system for a file that did not change since the listing: its size is the
// listing's, kept true by what the system tells of the directory's changes (read once an event,
// however many times the list's click and change run the handler). A file that grew is looked
// at once and counted anew. Windows keeps no watch that tells of a change before the call that
// made it returns: there, each selected file is looked at once an event.
TEST_F(WindowTest, ASelectionChangeOpensNothingAndLooksAgainOnlyAtFilesThatChanged) {
  MakeFile("clip.part1", 100);
  MakeFile("clip.part2", 100);
  MakeFile("clip.part3", 50);
  MakeFile("clip.sfv", 0);
  test::FaultyFileSystem* files = nullptr;
  TFormMain& form = StartWindow([&](test::FaultyFileSystem& system) { files = &system; });
  ClickItem(*form.FileListBox, 0);
#ifdef _WIN32
  constexpr bool kWatched = false;
#else
  constexpr bool kWatched = true;
#endif
  // The files looked at by one click, by how often; nothing else may be done.
  const auto click = [&](int item, Modifier modifier) {
    files->CountOperations();
    ClickItem(*form.FileListBox, item, modifier);
    std::map<std::string, int> looked;
    for (const test::OperationRecord& record : files->CountedOperations()) {
      EXPECT_EQ(record.operation, test::FileOperation::SizeOf) << record;
      ++looked[record.path];
    }
    return looked;
  };
  const auto selected = [&] {
    std::map<std::string, int> each;
    for (int index = 0; index < form.FileListBox->Count(); ++index) {
      if (form.FileListBox->Selected(index)) each[FullPath(form.FileListBox->Items()[index])] = 1;
    }
    return each;
  };
  using Looked = std::map<std::string, int>;
  Looked looked = click(2, Modifier::Shift);
  EXPECT_EQ(looked, kWatched ? Looked{} : selected());
  EXPECT_EQ(form.LabelSelAmount->Caption(), "Seleted 250 bytes");
  std::ofstream(Directory() / "clip.part3", std::ios::binary | std::ios::app) << "grown";
  looked = click(1, Modifier::Ctrl);
  EXPECT_EQ(looked, (kWatched ? Looked{{FullPath("clip.part3"), 1}} : selected()));
  EXPECT_EQ(form.LabelSelAmount->Caption(), "Seleted 155 bytes");
  looked = click(1, Modifier::Ctrl);
  EXPECT_EQ(looked, kWatched ? Looked{} : selected());
  EXPECT_EQ(form.LabelSelAmount->Caption(), "Seleted 255 bytes");
  EXPECT_TRUE(Boxes().empty());
}

// A file replaced by another of its name, or removed, since the directory was read: the total
// counts what is there at the change, and a file that is gone is named as one that cannot be
// opened.
TEST_F(WindowTest, ASelectionChangeCountsFilesReplacedOrRemovedSinceTheListing) {
  MakeFile("a", 100);
  MakeFile("b", 200);
  MakeFile("c", 300);
  TFormMain& form = StartWindow();
  test::WriteBytes(Directory() / "b.new", std::string(2000, 'b'));
  std::filesystem::rename(Directory() / "b.new", Directory() / "b");
  std::filesystem::remove(Directory() / "c");
  SelectFiles(*form.FileListBox, {"a", "b"});
  EXPECT_EQ(form.LabelSelAmount->Caption(), "Seleted 2100 bytes");
  EXPECT_TRUE(Boxes().empty());
  SelectFiles(*form.FileListBox, {"a", "c"});
  EXPECT_EQ(form.LabelSelAmount->Caption(), "Seleted 100 bytes");
  ASSERT_FALSE(Boxes().empty());
  ExpectWarning(Boxes().back(), WarningText("c", "open"));
}

TEST_F(WindowTest, ExtendedSelectionByClickCtrlAndShift) {
  MakeFile("a", 1);
  MakeFile("b", 10);
  MakeFile("c", 100);
  MakeFile("d", 1000);
  TFormMain& form = StartWindow();
  ClickItem(*form.FileListBox, 1);
  ClickItem(*form.FileListBox, 3, Modifier::Shift);
  EXPECT_EQ(form.LabelSelAmount->Caption(), "Seleted 1110 bytes");
  ClickItem(*form.FileListBox, 2, Modifier::Ctrl);
  EXPECT_EQ(form.LabelSelAmount->Caption(), "Seleted 1010 bytes");
  ClickItem(*form.FileListBox, 0);
  EXPECT_EQ(form.LabelSelAmount->Caption(), "Seleted 1 bytes");
}

// A selection change runs the handler on click and on change, and each run measures twice.
TEST_F(WindowTest, UnreadableFileIsReportedAtEachMeasuringAndCountsNothing) {
  MakeFile("gone", 500);
  MakeFile("kept", 20);
  TFormMain& form = StartWindow();
  std::filesystem::remove(Directory() / "gone");

  SelectFiles(*form.FileListBox, {"gone", "kept"});
  EXPECT_EQ(form.LabelSelAmount->Caption(), "Seleted 20 bytes");
  EXPECT_TRUE(form.BitBtnJoin->Enabled());
  // Click on "gone": 2 runs x 2 measurings; Ctrl+click on "kept": the same again.
  ASSERT_EQ(Boxes().size(), 8u);
  for (const auto& box : Boxes()) ExpectWarning(box, WarningText("gone", "open"));
}

TEST_F(WindowTest, LabelChangesOnlyAfterTheFirstMeasuringsBoxes) {
  MakeFile("gone", 500);
  TFormMain& form = StartWindow();
  std::filesystem::remove(Directory() / "gone");
  std::vector<std::string> labels;
  Peer().OnMessageBox = [&](const kit::headless::ShownBox&) {
    labels.push_back(form.LabelSelAmount->Caption());
  };
  form.LabelSelAmount->SetCaption("before");
  ClickItem(*form.FileListBox, 0);
  // First run: box, label set, box; second run: box, label set again, box.
  EXPECT_EQ(labels, (std::vector<std::string>{"before", "Seleted 0 bytes", "Seleted 0 bytes",
                                              "Seleted 0 bytes"}));
}

TEST_F(WindowTest, SizesBeyondThirtyTwoBitsAreCountedWhole) {
  const std::uintmax_t threeGiB = std::uintmax_t{3} << 30;
  const std::uintmax_t fiveGiB = std::uintmax_t{5} << 30;
  MakeFile("three", 0);
  MakeFile("five", 0);
  MakeFile("small", 10);
  std::filesystem::resize_file(Directory() / "three", threeGiB);
  std::filesystem::resize_file(Directory() / "five", fiveGiB);
  TFormMain& form = StartWindow();
  SelectFiles(*form.FileListBox, {"three"});
  EXPECT_EQ(form.LabelSelAmount->Caption(), "Seleted 3221225472 bytes");
  EXPECT_TRUE(form.BitBtnJoin->Enabled());
  SelectFiles(*form.FileListBox, {"three", "five", "small"});
  EXPECT_EQ(form.LabelSelAmount->Caption(), "Seleted 8589934602 bytes");
  EXPECT_TRUE(form.BitBtnJoin->Enabled());
}

TEST_F(WindowTest, ChangingDirectoryClearsTheSelection) {
  MakeFile("a", 30);
  std::filesystem::create_directory(Directory() / "sub");
  test::WriteBytes(Directory() / "sub" / "inner", "123");
  TFormMain& form = StartWindow();
  SelectFiles(*form.FileListBox, {"a"});
  ASSERT_TRUE(form.BitBtnJoin->Enabled());

  kit::headless::OpenDirectory(*form.DirectoryListBox, "sub");
  EXPECT_EQ(form.DirectoryListBox->Directory(), FullPath("sub"));
  EXPECT_EQ(form.FileListBox->Items(), std::vector<std::string>{"inner"});
  EXPECT_EQ(form.LabelSelAmount->Caption(), "Seleted 0 bytes");
  EXPECT_FALSE(form.BitBtnJoin->Enabled());

  const std::string parentName = test::TextOf(Directory().filename());
  kit::headless::OpenDirectory(*form.DirectoryListBox, parentName);
  EXPECT_EQ(form.DirectoryListBox->Directory(), test::TextOf(Directory()));
  EXPECT_EQ(form.FileListBox->Items(), std::vector<std::string>{"a"});
}

}  // namespace
