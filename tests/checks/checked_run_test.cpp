// A run beside checksum lists: what matches is said in the window, a file that does not match
// gets its box and fails the run, and a list that cannot be read says so without stopping it.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "checks/split_parts.h"
#include "kit/files/in_out_error.h"
#include "kit/peers/headless/headless_desktop.h"
#include "kit/widgets/application.h"

namespace {

using test::CheckedRunTest;
using test::SplitParts;
using Lists = std::vector<std::pair<std::string, std::string>>;

// Joins three parts with checksum lists lying beside them and checks what the window, the message
// boxes and the desktop are told. Each test walks a table: JoinParts() takes the lists of a case
// and returns the bytes the output should hold, Joined() is compared with that, and Boxes() and
// Form() show the outcome. The hooks prepare_ and beforeJoin_ have to be set before JoinParts().
// This caption marks a run that succeeded; a failed one has "Cancel" on the button.
constexpr const char* kComplete = "Joining complete - close this window";

std::string CrcList(const std::string& name, const std::string& size, const std::string& crc) {
  // As a file manager writes it beside the parts it cut.
  return "filename=" + name + "\r\nsize=" + size + "\r\ncrc32=" + crc + "\r\n";
}

// The text is built before JoinParts() runs, so a part corrupted for the run still has its
// original checksum here and shows up as a mismatch.
std::string SfvOfParts() {
  std::string text = "; made by a splitter\r\n";
  for (std::size_t index = 0; index < SplitParts::kNames.size(); ++index) {
    text += SplitParts::kNames[index] + " " + SplitParts::OfPart(index).crc32 + "\r\n";
  }
  return text;
}

TEST_F(CheckedRunTest, AMatchIsSaidInTheWindowNamingTheList) {
  using D = SplitParts::Digests;
  const std::string tagged =
      "MD5 (" + std::string(SplitParts::kOutput) + ") = " + SplitParts::kWhole.md5 + "\n";
  // A list's sentence counts only files of the run. In the last case MD5SUMS names clip.002 and
  // notes.txt; notes.txt is neither a part nor the output, so one part remains and the wording is
  // singular.
  const struct {
    const char* what;
    Lists lists;
    const char* said;
  } cases[] = {
      {"the parts and the joined file",
       {{"SHA256SUMS", SplitParts::SumLines(&D::sha256, true, true)}},
       "Checked against SHA256SUMS: the joined file and the 3 parts match"},
      {"the parts", {{"clip.sfv", SfvOfParts()}}, "Checked against clip.sfv: the 3 parts match"},
      {"the joined file with its size",
       {{"clip.crc", CrcList(SplitParts::kOutput, "1000000", "DC25BFBC")}},
       "Checked against clip.crc: the joined file matches"},
      {"the joined file, tagged",
       {{"clip.md5", tagged}},
       "Checked against clip.md5: the joined file matches"},
      {"two lists, each said in the order of the file list",
       {{"clip.crc", CrcList(SplitParts::kOutput, "1000000", "dc25bfbc")},
        {"MD5SUMS", SplitParts::SumLines(&D::md5, true, false)}},
       "Checked against clip.crc: the joined file matches. "
       "Checked against MD5SUMS: the 3 parts match"},
      {"one part of the run and others not",
       {{"MD5SUMS", std::string(SplitParts::kShortPart.md5) + "  clip.002\n" +
                        SplitParts::kLongPart.md5 + "  notes.txt\n"}},
       "Checked against MD5SUMS: the part matches"},
  };
  for (const auto& example : cases) {
    SCOPED_TRACE(example.what);
    const std::string joined = JoinParts(example.lists);
    // Comparing inside EXPECT_TRUE keeps a failure from printing both contents, a million bytes
    // each.
    EXPECT_TRUE(Joined() == joined);
    EXPECT_TRUE(Boxes().empty());
    EXPECT_EQ(Form().BitBtnCancel->Caption(), kComplete);
    EXPECT_FALSE(Form().ProgressBarFile->Visible());
    // It stays in view, and a screen reader hears it at once, as the window's announcement.
    EXPECT_TRUE(Form().LabelJoining->Visible());
    EXPECT_EQ(Form().LabelJoining->Caption(), example.said);
    EXPECT_EQ(Form().LabelJoining->ToldCaption(), example.said);
    EXPECT_TRUE(Form().LabelJoining->Announced());
    EXPECT_EQ(Form().Announcement(), example.said);
    // All cases share one fixture object, and Boxes() is expected to hold the boxes of one run
    // alone, so this run's state has to go before the next.
    Clear();
  }
}

TEST_F(CheckedRunTest, WithoutAListThatSpeaksOfTheRunNothingIsSaid) {
  const struct {
    const char* what;
    Lists lists;
  } cases[] = {
      {"no list", {}},
      {"a list of other files", {{"other.sfv", "unrelated.bin 0123abcd\r\n"}}},
  };
  for (const auto& example : cases) {
    SCOPED_TRACE(example.what);
    // The file really exists, so the second case shows that a list stays unmentioned when what it
    // names is neither a part nor the output.
    MakeFile("unrelated.bin", 10);
    JoinParts(example.lists);
    EXPECT_TRUE(Boxes().empty());
    EXPECT_EQ(Form().BitBtnCancel->Caption(), kComplete);
    EXPECT_FALSE(Form().LabelJoining->Visible());
    // The label keeps its last progress text, that of the third part, and is merely hidden. An
    // outcome written to it would show here even while invisible.
    EXPECT_EQ(Form().LabelJoining->Caption(), "Joining file " + FullPath("clip.003"));
    EXPECT_FALSE(Form().LabelJoining->Announced());
    Clear();
  }
}

// A corrupted byte in one part: its box names it and the list, the joined file's too where the
// list names it, and the run ends as failed after the desktop has heard so, keeping what it wrote.
TEST_F(CheckedRunTest, APartThatDoesNotMatchFailsTheRunAndKeepsWhatWasWritten) {
  using D = SplitParts::Digests;
  const struct {
    const char* what;
    Lists lists;
    std::vector<std::string> differing;  // in the order of the boxes
    const char* said;
  } cases[] = {
      {"a list of the parts",
       {{"clip.sfv", SfvOfParts()}},
       {"clip.002"},
       "Checked against clip.sfv: clip.002 does not match"},
      {"a list of the parts and the joined file",
       {{"SHA256SUMS", SplitParts::SumLines(&D::sha256, true, true)}},
       {"clip.002", SplitParts::kOutput},
       "Checked against SHA256SUMS: 2 files do not match"},
  };
  for (const auto& example : cases) {
    SCOPED_TRACE(example.what);
    std::vector<std::string> desktopAtBoxes;
    beforeJoin_ = [&] {
      // A threshold of zero seconds makes even this short run count as long; with the window
      // inactive as well, its end is expected to reach the desktop as a notification.
      kit::Application->Desktop().SetLongRun(std::chrono::seconds(0));
      kit::headless::Desktop().SetWindowActive(false);
      Peer().OnMessageBox = [&](const kit::headless::ShownBox&) {
        // Keeps the latest desktop call at the moment a box opens. This proves the order: the
        // failure has to be notified before the first box, with no other desktop call before the
        // last one.
        desktopAtBoxes.push_back(kit::headless::Desktop().Calls().back());
      };
    };
    // The second argument is the zero-based index of the part to corrupt, so 1 changes clip.002.
    // The returned bytes include the change, since the output is kept as written.
    const std::string joined = JoinParts(example.lists, 1);

    EXPECT_TRUE(Joined() == joined);
    // One warning per differing file and then the closing box: 2 in the first case, 3 in the
    // second. The assertion ends the test before the loop could index past the end.
    ASSERT_EQ(Boxes().size(), example.differing.size() + 1);
    const std::string list = example.lists.front().first;
    for (std::size_t index = 0; index < example.differing.size(); ++index) {
      ExpectWarning(Boxes()[index], "This file (" + FullPath(example.differing[index]) +
                                        ") does not match its checksum in " + list + ".");
    }
    EXPECT_EQ(Boxes().back().text, "Joining failed!");
    EXPECT_EQ(Form().BitBtnCancel->Caption(), "Cancel");
    EXPECT_EQ(Form().LabelJoining->Caption(), example.said);
    EXPECT_EQ(Form().Announcement(), example.said);
    const std::string failedEnd = "notify Plyweld|Joining failed: " + FullPath(SplitParts::kOutput);
    EXPECT_EQ(desktopAtBoxes, std::vector<std::string>(Boxes().size(), failedEnd));
    Clear();
  }
}

TEST_F(CheckedRunTest, AJoinedFileThatDoesNotMatchOrCannotBeReadBackFailsTheRun) {
  using D = SplitParts::Digests;
  std::string wrongSum = SplitParts::SumLines(&D::sha256, false, true);
  // Puts a different hex digit first, so the line still parses and only the value is wrong. A
  // leading c becomes 0; a leading 0 becomes 1, as writing 0 there would change nothing.
  wrongSum[0] = wrongSum[0] == '0' ? '1' : '0';
  const std::string output = FullPath(SplitParts::kOutput);
  const struct {
    const char* what;
    Lists lists;
    bool readBackFails;
    std::string box;
    const char* said;
  } cases[] = {
      {"another digest",
       {{"SHA256SUMS", wrongSum}},
       false,
       "This file (" + output + ") does not match its checksum in SHA256SUMS.",
       "Checked against SHA256SUMS: clip.bin does not match"},
      {"the right CRC-32 and another size",
       {{"clip.crc", CrcList(SplitParts::kOutput, "999999", "dc25bfbc")}},
       false,
       "This file (" + output + ") does not match its checksum in clip.crc.",
       "Checked against clip.crc: clip.bin does not match"},
      {"a device that cannot read it back",
       {{"clip.crc", CrcList(SplitParts::kOutput, "1000000", "dc25bfbc")}},
       true,
       "This file (" + output + ") can't be read back to check it against clip.crc.",
       "Checked against clip.crc: clip.bin could not be read"},
  };
  for (const auto& example : cases) {
    SCOPED_TRACE(example.what);
    prepare_ = [&](test::FaultyFileSystem& system) {
      system.BeforeOperation = [&](test::FileOperation operation, const std::string&) {
        // Only the opening for read-back fails, so the parts are read and the output is written as
        // usual, and Joined() can still be compared.
        if (example.readBackFails && operation == test::FileOperation::OpenForReadBack) {
          throw kit::EInOutError("I/O error 5", 5);
        }
      };
    };
    const std::string joined = JoinParts(example.lists);
    EXPECT_TRUE(Joined() == joined);
    // A file that can't be read back fails the run just as a mismatch does: one warning, then the
    // closing box.
    ASSERT_EQ(Boxes().size(), 2u);
    ExpectWarning(Boxes()[0], example.box);
    EXPECT_EQ(Boxes()[1].text, "Joining failed!");
    EXPECT_EQ(Form().BitBtnCancel->Caption(), "Cancel");
    EXPECT_EQ(Form().LabelJoining->Caption(), example.said);
    Clear();
  }
}

// Never a silent pass, and never a reason to stop the join.
TEST_F(CheckedRunTest, AListThatCannotBeReadInWholeOrInPartSaysSo) {
  using D = SplitParts::Digests;
  // In the last case "0123  clip.bin" names the joined file, but four digits fit no kind of
  // digest, so the line counts as unread and not as a mismatch.
  const struct {
    const char* what;
    Lists lists;
    bool unreadable;
    const char* said;
  } cases[] = {
      {"a list that cannot be opened",
       {{"clip.sfv", SfvOfParts()}},
       true,
       "Could not read clip.sfv: nothing was checked against it"},
      {"a list with a line it cannot read",
       {{"MD5SUMS", SplitParts::SumLines(&D::md5, true, false) + "not a checksum\n"}},
       false,
       "Checked against MD5SUMS: the 3 parts match; 1 line of it could not be read"},
      {"a list of lines it cannot read",
       {{"MD5SUMS", "not a checksum\n0123  clip.bin\n"}},
       false,
       "Could not read 2 lines of MD5SUMS"},
  };
  for (const auto& example : cases) {
    SCOPED_TRACE(example.what);
    const std::string list = FullPath(example.lists.front().first);
    prepare_ = [&](test::FaultyFileSystem& system) {
      system.BeforeOperation = [&](test::FileOperation operation, const std::string& path) {
        // The path narrows the failure to the list itself; without it, other files opened for
        // reading would fail too and the join could not complete.
        if (example.unreadable && operation == test::FileOperation::OpenForReading &&
            path == list) {
          throw kit::EInOutError("Access denied", 5);
        }
      };
    };
    const std::string joined = JoinParts(example.lists);
    EXPECT_TRUE(Joined() == joined);
    EXPECT_TRUE(Boxes().empty());
    EXPECT_EQ(Form().BitBtnCancel->Caption(), kComplete);
    EXPECT_TRUE(Form().LabelJoining->Visible());
    EXPECT_EQ(Form().LabelJoining->Caption(), example.said);
    EXPECT_EQ(Form().Announcement(), example.said);
    Clear();
  }
}

}  // namespace
