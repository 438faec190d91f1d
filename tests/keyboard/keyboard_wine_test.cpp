// The keyboard as a person uses it on the program's window: Esc, Tab, Space and Enter.
#include <windows.h>

#include <filesystem>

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

// Enter on the focused Join button joins; Join, disabled as the run starts, gives the focus on to
// Cancel, as Tab would.
TEST_F(KeyboardTest, EnterOnJoinJoinsAndTheFocusGoesOnToCancel) {
  MakeFile(L"a.txt", Pattern(10, 1));
  PlyweldWindow window = Start();
  window.SelectFiles({L"a.txt"});
  ASSERT_TRUE(WaitUntil([&] { return ::IsWindowEnabled(window.JoinButton()) != FALSE; }));
  // From the file list: the directory list, the drive list, the name and Join.
  for (int press = 0; press < 4; ++press) {
    HWND before = FocusOf(window.Handle());
    window.Press(VK_TAB);
    ASSERT_TRUE(WaitUntil([&] { return FocusOf(window.Handle()) != before; }));
  }
  ASSERT_EQ(FocusOf(window.Handle()), window.JoinButton());
  window.Press(VK_RETURN);
  ASSERT_TRUE(WaitUntil([&] { return TextOf(window.CancelButton()) == kComplete; }));
  EXPECT_EQ(FocusOf(window.Handle()), window.CancelButton());
  EXPECT_TRUE(std::filesystem::exists(Directory() / L"joinedfiles.txt"));
}

// Shift held down for the program as well as for this driver: a posted key carries no modifiers,
// so the driver shares the program's keyboard state while Shift is held.
class ShiftHeld {
 public:
  explicit ShiftHeld(HWND programWindow)
      : program_(::GetWindowThreadProcessId(programWindow, nullptr)),
        attached_(::AttachThreadInput(::GetCurrentThreadId(), program_, TRUE) != FALSE) {
    Set(0x80);
  }
  ~ShiftHeld() {
    Set(0);
    if (attached_) ::AttachThreadInput(::GetCurrentThreadId(), program_, FALSE);
  }
  ShiftHeld(const ShiftHeld&) = delete;
  ShiftHeld& operator=(const ShiftHeld&) = delete;

 private:
  static void Set(BYTE state) {
    BYTE keys[256] = {};
    ::GetKeyboardState(keys);
    keys[VK_SHIFT] = state;
    keys[VK_LSHIFT] = state;
    ::SetKeyboardState(keys);
  }

  DWORD program_;
  bool attached_;
};

// The system's dialog manager walks the windows in their order; the program's window asks the
// form, so another order of the windows changes nothing.
TEST_F(KeyboardTest, TabAndShiftTabFollowTheFormWhateverTheOrderOfTheWindows) {
  MakeFile(L"a.txt", Pattern(10, 1));
  PlyweldWindow window = Start();
  // The start panel's controls, last first: the first in tab order is now last of the windows.
  for (HWND control : {window.FileList(), window.DirectoryList(), window.DriveList(),
                       window.NameEdit(), window.JoinButton()}) {
    ::SetWindowPos(control, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  }
  ASSERT_EQ(FocusOf(window.Handle()), window.FileList());

  // Join is disabled with nothing selected.
  const HWND forwards[] = {window.DirectoryList(), window.DriveList(), window.NameEdit(),
                           window.CancelButton(), window.FileList()};
  for (HWND next : forwards) {
    window.Press(VK_TAB);
    ASSERT_TRUE(WaitUntil([&] { return FocusOf(window.Handle()) == next; }))
        << "Tab reached " << ClassOf(FocusOf(window.Handle())).c_str();
  }
  const HWND backwards[] = {window.CancelButton(), window.NameEdit(), window.DriveList(),
                            window.DirectoryList(), window.FileList()};
  ShiftHeld shift(window.Handle());
  for (HWND previous : backwards) {
    window.Press(VK_TAB);
    ASSERT_TRUE(WaitUntil([&] { return FocusOf(window.Handle()) == previous; }))
        << "Shift+Tab reached " << ClassOf(FocusOf(window.Handle())).c_str();
  }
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
