// Joins driven through the program's window: what the user sees, and the bytes written.
#include <windows.h>

#include <algorithm>
#include <ostream>

#include "support/wine/driver_fixture.h"
#include "support/wine/remote_window.h"

namespace driver {

// GoogleTest finds this by argument-dependent lookup, so it has to stand in the namespace of Box,
// outside the unnamed one below. A failed comparison of boxes then prints caption and text. The
// window handle is not printed, so two boxes that differ in it alone read the same in the output.
void PrintTo(const Box& box, std::ostream* out) {
  *out << ::testing::PrintToString(box.caption) << ": " << ::testing::PrintToString(box.text);
}

namespace {

class JoinTest : public GuiTest {
 protected:
  // Starts joining a large source and a small one, and returns once the copy is under way.
  PlyweldWindow StartCopying(const std::string& big, const std::string& small) {
    // The digits put the large source first in the list, and so first in the output: a run stopped
    // early leaves a prefix of it.
    MakeFile(L"1-big.bin", big);
    MakeFile(L"2-small.txt", small);
    PlyweldWindow window = Start();
    window.SelectFiles({L"1-big.bin", L"2-small.txt"});
    // ASSERT_TRUE cannot be used in a function that returns a value, so a failure is recorded here
    // and the calling test still goes on with the window.
    if (!WaitUntil([&] { return ::IsWindowEnabled(window.JoinButton()) != FALSE; })) {
      ADD_FAILURE() << "Join never became enabled";
    }
    window.Click(window.JoinButton());
    // The bar counts in hundredths of the source, so at 64 MiB it leaves 0 after roughly 655 KiB.
    // What the caller does next then meets a copy with most of its bytes still to move.
    if (!WaitUntil([&] { return window.Position(window.FileBar()) > 0; })) {
      ADD_FAILURE() << "the copy never got under way";
    }
    return window;
  }
};

TEST_F(JoinTest, JoinsTheSelectedFilesInListOrderOverAnExistingOutput) {
  const std::string a = Pattern(10, 1), c = Pattern(2048, 3);
  MakeFile(L"a.txt", a);
  MakeFile(L"b.txt", "");
  MakeFile(L"c.txt", c);
  MakeFile(L"joinedfiles.txt", "stale");
  PlyweldWindow window = Start();
  EXPECT_EQ(TextOf(window.Handle()), L"Plyweld");
  EXPECT_EQ(ClientSize(window.Handle()).cx, 313);
  EXPECT_EQ(ClientSize(window.Handle()).cy, 209);
  RECT frame{};
  ::GetWindowRect(window.Handle(), &frame);
  // Left plus right is twice the window's horizontal centre, so for a centred window it equals the
  // screen's width. The tolerance of 1 covers the odd pixel lost in halving; the next line does
  // the same for the height.
  EXPECT_NEAR(frame.left + frame.right, ::GetSystemMetrics(SM_CXSCREEN), 1);
  EXPECT_NEAR(frame.top + frame.bottom, ::GetSystemMetrics(SM_CYSCREEN), 1);
  EXPECT_EQ(FocusOf(window.Handle()), window.FileList());
  EXPECT_EQ(TextOf(window.SelectedLabel()), L"Seleted 0 bytes");
  EXPECT_FALSE(::IsWindowEnabled(window.JoinButton()));
  ASSERT_EQ(window.Files(),
            (std::vector<std::wstring>{L"a.txt", L"b.txt", L"c.txt", L"joinedfiles.txt"}));

  // Chosen out of order; joined in the list's.
  window.SelectFiles({L"c.txt", L"a.txt", L"b.txt"});
  // 2048 + 10 + 0 bytes: the empty file is selected too but adds nothing to the sum.
  ASSERT_TRUE(WaitUntil([&] { return TextOf(window.SelectedLabel()) == L"Seleted 2058 bytes"; }));
  ASSERT_TRUE(WaitUntil([&] { return ::IsWindowEnabled(window.JoinButton()) != FALSE; }));
  window.Click(window.JoinButton());
  bool finished = false;
  const auto boxes = window.AnswerBoxesUntilComplete(finished);
  ASSERT_TRUE(finished);
  EXPECT_TRUE(boxes.empty());

  // The whole progress view is inside the client area, whatever frame the system draws.
  EXPECT_EQ(ClientSize(window.Handle()).cy, 353 - 25);
  EXPECT_EQ(window.Position(window.JoinedBar()), 100);
  EXPECT_FALSE(::IsWindowVisible(window.FileBar()));
  EXPECT_FALSE(::IsWindowVisible(window.JoiningLabel()));
  // The hidden label keeps its last caption. It names c.txt, the last in the list though the first
  // to be chosen.
  EXPECT_EQ(TextOf(window.JoiningLabel()), L"Joining file " + FullPath(L"c.txt"));
  // An exact comparison also shows that nothing of the old "stale" content is left.
  EXPECT_EQ(ReadFile(L"joinedfiles.txt"), a + c);

  window.Click(window.CancelButton());
  EXPECT_EQ(ExitCode(), 0);
}

TEST_F(JoinTest, CancelDuringALongCopyKeepsWhatWasWrittenAndSkipsTheRest) {
  const std::string big = Pattern(64 << 20, 5);
  PlyweldWindow window = StartCopying(big, Pattern(100, 6));
  window.Click(window.CancelButton());
  bool ended = false;
  // A cancelled run never shows the completion caption, so its end is recognised by the file bar
  // being hidden.
  const auto boxes =
      window.AnswerBoxesUntil([&] { return !::IsWindowVisible(window.FileBar()); }, ended);
  ASSERT_TRUE(ended);
  EXPECT_TRUE(boxes.empty());
  EXPECT_EQ(TextOf(window.CancelButton()), kCancelled);

  const std::string written = ReadFile(L"joinedfiles.txt");
  EXPECT_GT(written.size(), 0u);
  // Being shorter than the first source also proves that no byte of the second was appended.
  EXPECT_LT(written.size(), big.size());
  // The copy moves blocks of 1024 bytes, and a cancel takes effect between blocks, so the output
  // ends on a block boundary.
  EXPECT_EQ(written.size() % 1024, 0u);
  EXPECT_TRUE(std::equal(written.begin(), written.end(), big.begin()));
  EXPECT_LT(window.Position(window.JoinedBar()), 100);

  // The first click stopped the run; once it is stopped, the same button ends the program.
  window.Click(window.CancelButton());
  EXPECT_EQ(ExitCode(), 0);
}

// Esc, queued while blocks are moving, is seen at the run's next look: from the moment the
// caption changes no further block is written, and the program stays open.
TEST_F(JoinTest, EscDuringALongCopyTakesEffectAtTheNextLook) {
  const std::string big = Pattern(64 << 20, 7);
  PlyweldWindow window = StartCopying(big, Pattern(100, 8));
  window.Press(VK_ESCAPE);
  ASSERT_TRUE(WaitUntil([&] { return TextOf(window.CancelButton()) == kCancelled; }));
  // The size is taken after the caption has changed and before the run's end is awaited, so any
  // block written in between shows up as a difference in the comparison below.
  const std::size_t sizeWhenSeen = ReadFile(L"joinedfiles.txt").size();
  bool ended = false;
  window.AnswerBoxesUntil([&] { return !::IsWindowVisible(window.FileBar()); }, ended);
  ASSERT_TRUE(ended);

  const std::string written = ReadFile(L"joinedfiles.txt");
  EXPECT_EQ(written.size(), sizeWhenSeen) << "blocks moved after Esc was seen";
  EXPECT_LT(written.size(), big.size());
  EXPECT_EQ(written.size() % 1024, 0u);
  EXPECT_TRUE(std::equal(written.begin(), written.end(), big.begin()));
  EXPECT_EQ(TextOf(window.CancelButton()), kCancelled);
  EXPECT_TRUE(::IsWindowVisible(window.Handle()));

  window.Press(VK_ESCAPE);
  EXPECT_EQ(ExitCode(), 0);
}

// The close box only asks to end: the run goes on to its end, and then the program ends.
TEST_F(JoinTest, ClosingTheWindowDuringARunEndsTheProgramOnceTheRunIsComplete) {
  const std::string big = Pattern(16 << 20, 5), small = Pattern(100, 6);
  PlyweldWindow window = StartCopying(big, small);
  ::PostMessageW(window.Handle(), WM_SYSCOMMAND, SC_CLOSE, 0);
  // The close was posted, not sent, so the test went on without waiting for the window to handle
  // it. The exit code is checked before the output is read, because a read during the run could
  // find part of the join.
  EXPECT_EQ(ExitCode(), 0);
  EXPECT_EQ(ReadFile(L"joinedfiles.txt"), big + small);
}

TEST_F(JoinTest, SourceRemovedAfterListingIsReportedAndPassedOver) {
  const std::string a = Pattern(10, 1), c = Pattern(30, 3);
  MakeFile(L"a.txt", a);
  MakeFile(L"b.txt", Pattern(20, 2));
  MakeFile(L"c.txt", c);
  PlyweldWindow window = Start();
  window.SelectFiles({L"a.txt", L"b.txt", L"c.txt"});
  // The file may be deleted only after the label shows 10 + 20 + 30 bytes. Removed sooner, it
  // could be missing while the selection is still being measured, which changes the sum and may
  // bring up a box of its own.
  ASSERT_TRUE(WaitUntil([&] { return TextOf(window.SelectedLabel()) == L"Seleted 60 bytes"; }));
  ASSERT_TRUE(::DeleteFileW(FullPath(L"b.txt").c_str()));
  window.Click(window.JoinButton());
  bool finished = false;
  const auto boxes = window.AnswerBoxesUntilComplete(finished);
  ASSERT_TRUE(finished);

  // Once when the run measures, once when its turn to be copied comes.
  const Box cannotOpen{L"Warning", L"This file (" + FullPath(L"b.txt") + L") can't open...",
                       window.Handle()};
  EXPECT_EQ(boxes, (std::vector<Box>{cannotOpen, cannotOpen}));
  EXPECT_EQ(ReadFile(L"joinedfiles.txt"), a + c);
  // The bar still reaches 100, although the 20 bytes of b.txt were never copied.
  EXPECT_EQ(window.Position(window.JoinedBar()), 100);
}

TEST_F(JoinTest, EmptyOutputNameFailsToCreateAndCopiesNothing) {
  MakeFile(L"a.txt", Pattern(10, 1));
  PlyweldWindow window = Start();
  window.SelectFiles({L"a.txt"});
  window.TypeName(L"");
  // Join stays enabled with an empty name: the name is not refused beforehand, and the failure
  // comes from creating the output during the run.
  ASSERT_TRUE(WaitUntil(
      [&] { return TextOf(window.NameEdit()).empty() && ::IsWindowEnabled(window.JoinButton()); }));
  window.Click(window.JoinButton());
  // The order matters: first the warning that names the output, then the box that ends the run.
  // With an empty name, the path shown is what FullPath makes of the directory alone.
  EXPECT_EQ(
      window.AnswerBoxes(2),
      (std::vector<Box>{
          {L"Warning", L"This file (" + FullPath(L"") + L") can't create...", window.Handle()},
          {L"Exit", L"Joining failed!", window.Handle()},
      }));
  EXPECT_EQ(Entries(), std::vector<std::wstring>{L"a.txt"});
  // A failed run leaves the progress view as it stood before any copying: the caption unchanged,
  // the file bar visible and at 0.
  EXPECT_EQ(TextOf(window.CancelButton()), L"Cancel");
  EXPECT_TRUE(::IsWindowVisible(window.FileBar()));
  EXPECT_EQ(TextOf(window.JoiningLabel()), L"Joining file:");
  EXPECT_EQ(window.Position(window.FileBar()), 0);

  // Not stopped: the first Esc stops, the second ends the program.
  window.Press(VK_ESCAPE);
  EXPECT_TRUE(WaitUntil([&] { return TextOf(window.CancelButton()) == kCancelled; }));
  window.Press(VK_ESCAPE);
  EXPECT_EQ(ExitCode(), 0);
}

TEST_F(JoinTest, NonAsciiNamesAreListedJoinedAndShown) {
  // U+1D11E lies outside the basic plane and takes two UTF-16 units, so the name also tests code
  // that counts or cuts by single units. The ampersand in the other name is what Windows labels
  // read as the mark of an access key.
  const std::wstring unicode = L"\u00dcn\u00efc\u00f6d\u00e9-\u65e5\u672c-\U0001D11E.txt";
  const std::wstring ampersand = L"a&b.txt";
  MakeFile(unicode, Pattern(100, 1));
  MakeFile(ampersand, Pattern(5, 2));
  PlyweldWindow window = Start();
  const auto listed = window.Files();
  ASSERT_EQ(listed.size(), 2u);
  // The order of the two names is left open, and later checks follow the list as it was read. This
  // form of is_permutation takes no end for the second range, so the size has to be asserted
  // first.
  ASSERT_TRUE(std::is_permutation(listed.begin(), listed.end(),
                                  std::vector<std::wstring>{unicode, ampersand}.begin()));
  window.SelectFiles(listed);
  ASSERT_TRUE(WaitUntil([&] { return TextOf(window.SelectedLabel()) == L"Seleted 105 bytes"; }));
  const std::wstring output = L"joined-\u00df\u20ac.bin";
  window.TypeName(output);
  ASSERT_TRUE(WaitUntil([&] { return TextOf(window.NameEdit()) == output; }));
  window.Click(window.JoinButton());
  bool finished = false;
  const auto boxes = window.AnswerBoxesUntilComplete(finished);
  ASSERT_TRUE(finished);
  EXPECT_TRUE(boxes.empty());
  // The sources are read back in listed order, which keeps the expected bytes right whichever name
  // comes first.
  EXPECT_EQ(ReadFile(output), ReadFile(listed[0]) + ReadFile(listed[1]));
  EXPECT_EQ(TextOf(window.JoiningLabel()), L"Joining file " + FullPath(listed[1]));
}

}  // namespace

}  // namespace driver
