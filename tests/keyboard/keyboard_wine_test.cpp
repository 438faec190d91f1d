// The keyboard as a person uses it on the program's window: Esc, Tab and Space.
#include <windows.h>

#include "support/wine/driver_fixture.h"
#include "support/wine/remote_window.h"

namespace driver {
namespace {

using BrowsingTest = GuiTest;
using KeyboardTest = GuiTest;

TEST_F(KeyboardTest, EscapeTwiceAtStartUpEndsTheProgramAndCreatesNothing) {
  MakeFile(L"a.txt", Pattern(10, 1));
  PlyweldWindow window = Start();
  window.Press(VK_ESCAPE);
  ASSERT_TRUE(WaitUntil([&] { return TextOf(window.CancelButton()) == kCancelled; }));
  EXPECT_TRUE(Process().Running());
  window.Press(VK_ESCAPE);
  EXPECT_EQ(ExitCode(), 0);
  EXPECT_EQ(Entries(), std::vector<std::wstring>{L"a.txt"});
}

// The button lies below the visible client area until a run, and Tab still reaches it.
TEST_F(KeyboardTest, TabReachesTheCancelButtonBelowTheWindowAndSpaceClicksIt) {
  MakeFile(L"a.txt", Pattern(10, 1));
  PlyweldWindow window = Start();
  ASSERT_EQ(FocusOf(window.Handle()), window.FileList());
  // The directory list, the drive list, the name and then, past the disabled Join, Cancel.
  for (int press = 0; press < 4; ++press) {
    HWND before = FocusOf(window.Handle());
    window.Press(VK_TAB);
    ASSERT_TRUE(WaitUntil([&] { return FocusOf(window.Handle()) != before; }));
  }
  EXPECT_EQ(FocusOf(window.Handle()), window.CancelButton());
  window.Press(VK_SPACE);
  EXPECT_TRUE(WaitUntil([&] { return TextOf(window.CancelButton()) == kCancelled; }));
}

TEST_F(BrowsingTest, EscWithTheDriveListOpenOnlyClosesTheList) {
  PlyweldWindow window = Start();
  window.FocusDriveList();
  ASSERT_EQ(FocusOf(window.Handle()), window.DriveList());
  window.Press(VK_F4);
  ASSERT_TRUE(WaitUntil([&] { return Ask(window.DriveList(), CB_GETDROPPEDSTATE) != 0; }));
  window.Press(VK_ESCAPE);
  ASSERT_TRUE(WaitUntil([&] { return Ask(window.DriveList(), CB_GETDROPPEDSTATE) == 0; }));
  // Had that Esc clicked Cancel, this one would end the program.
  window.Press(VK_ESCAPE);
  EXPECT_TRUE(WaitUntil([&] { return TextOf(window.CancelButton()) == kCancelled; }));
  EXPECT_TRUE(Process().Running());
}

}  // namespace
}  // namespace driver
