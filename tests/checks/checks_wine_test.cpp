// A run beside a file manager's .sfv, driven through the program's window under Wine: a match is
// said where the file being joined was named and announced to screen readers, a corrupted part
// gets its boxes and fails the run.
#include <windows.h>

#include <string>
#include <vector>

#include "support/wine/announcement_watch.h"
#include "support/wine/driver_fixture.h"
#include "support/wine/remote_window.h"

namespace driver {

namespace {

// A million "a" in three parts, with the CRC-32 of each part and of the whole as the published
// test vectors and zlib give them.
constexpr wchar_t kOutput[] = L"clip.bin";
const std::vector<std::wstring> kParts = {L"clip.001", L"clip.002", L"clip.003"};
const std::vector<std::size_t> kSizes = {300000, 300000, 400000};
// Its name makes the outcome longer than the window is wide.
constexpr wchar_t kList[] = L"our-summer-holidays-in-the-mountains.sfv";
constexpr char kSfv[] =
    "; clip.bin in three parts\r\n"
    "clip.001 F44EF25F\r\n"
    "clip.002 F44EF25F\r\n"
    "clip.003 9187F875\r\n"
    "clip.bin DC25BFBC\r\n";

class ChecksTest : public GuiTest {
 protected:
  // Writes the parts, one of them with a byte changed when asked, and the list; returns what the
  // parts hold together.
  std::string WriteParts(int corrupted = -1) {
    std::string joined;
    for (std::size_t index = 0; index < kParts.size(); ++index) {
      std::string bytes(kSizes[index], 'a');
      if (static_cast<int>(index) == corrupted) bytes[1000] = 'X';
      MakeFile(kParts[index], bytes);
      joined += bytes;
    }
    MakeFile(kList, kSfv);
    return joined;
  }
  // Selects the parts and names the joined file, ready to press Join.
  static void ChooseParts(PlyweldWindow& window) {
    window.SelectFiles(kParts);
    window.TypeName(kOutput);
    if (!WaitUntil([&] {
          return TextOf(window.NameEdit()) == kOutput && ::IsWindowEnabled(window.JoinButton());
        })) {
      ADD_FAILURE() << "Join never became ready";
    }
  }
};

TEST_F(ChecksTest, AMatchIsSaidAndAnnounced) {
  const std::string joined = WriteParts();
  PlyweldWindow window = Start();
  ChooseParts(window);
  AnnouncementWatch watch(Process().Id());
  ASSERT_TRUE(watch.Hooked());
  window.Click(window.JoinButton());
  bool finished = false;
  const auto boxes = window.AnswerBoxesUntilComplete(finished);
  ASSERT_TRUE(finished);
  EXPECT_TRUE(boxes.empty());
  EXPECT_EQ(ReadFile(kOutput), joined);
  ASSERT_TRUE(WaitUntil([&] { return !::IsWindowVisible(window.FileBar()); }));
  EXPECT_TRUE(::IsWindowVisible(window.JoiningLabel()));
  EXPECT_EQ(TextOf(window.JoiningLabel()),
            L"Checked against our-summer-holidays-in-the-mountains.sfv: the joined file and the 3 "
            L"parts match");
  // Within the window, in lines where the file bar was.
  RECT label{};
  ::GetWindowRect(window.JoiningLabel(), &label);
  ::MapWindowPoints(nullptr, window.Handle(), reinterpret_cast<POINT*>(&label), 2);
  RECT client{};
  ::GetClientRect(window.Handle(), &client);
  EXPECT_LE(label.right, client.right);
  RECT fileBar{};
  ::GetWindowRect(window.FileBar(), &fileBar);
  ::MapWindowPoints(nullptr, window.Handle(), reinterpret_cast<POINT*>(&fileBar), 2);
  EXPECT_GT(label.bottom, fileBar.top);
  EXPECT_TRUE(WaitUntil([&] { return watch.Announced(window.JoiningLabel()); }));
  window.Press(VK_ESCAPE);
  EXPECT_EQ(ExitCode(), 0);
}

TEST_F(ChecksTest, ACorruptedPartGetsItsBoxesAndFailsTheRun) {
  const std::string joined = WriteParts(1);
  PlyweldWindow window = Start();
  ChooseParts(window);
  window.Click(window.JoinButton());
  EXPECT_EQ(
      window.AnswerBoxes(3),
      (std::vector<Box>{
          {L"Warning",
           L"This file (" + FullPath(L"clip.002") + L") does not match its checksum in " + kList +
               L".",
           window.Handle()},
          {L"Warning",
           L"This file (" + FullPath(kOutput) + L") does not match its checksum in " + kList + L".",
           window.Handle()},
          {L"Exit", L"Joining failed!", window.Handle()},
      }));
  EXPECT_EQ(ReadFile(kOutput), joined);
  EXPECT_EQ(TextOf(window.CancelButton()), L"Cancel");
  EXPECT_EQ(TextOf(window.JoiningLabel()),
            L"Checked against " + std::wstring(kList) + L": 2 files do not match");
  window.Press(VK_ESCAPE);
  EXPECT_EQ(ExitCode(), 0);
}

}  // namespace

}  // namespace driver
