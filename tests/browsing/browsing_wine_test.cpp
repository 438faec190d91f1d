// Moving between directories and drives through the program's window.
#include <windows.h>

#include <filesystem>

#include "support/wine/driver_fixture.h"
#include "support/wine/remote_window.h"

namespace driver {
namespace {

using BrowsingTest = GuiTest;

// The program runs in a process of its own, so a result is polled for with WaitUntil before
// anything that depends on it is checked. Waiting for the 10 bytes first makes sure that there is
// a selection for the move to drop.
TEST_F(BrowsingTest, DoubleClickOpensASubdirectoryAndEnterOpensTheHighlightedEntry) {
  MakeFile(L"a.txt", Pattern(10, 1));
  std::filesystem::create_directory(Directory() / L"sub");
  MakeFile(L"sub\\inner.txt", Pattern(20, 2));
  PlyweldWindow window = Start();
  window.SelectFiles({L"a.txt"});
  ASSERT_TRUE(WaitUntil([&] { return TextOf(window.SelectedLabel()) == L"Seleted 10 bytes"; }));

  // Opening a directory reads the file list anew, with nothing selected.
  window.OpenDirectory(L"sub");
  ASSERT_TRUE(WaitUntil([&] { return window.Files() == std::vector<std::wstring>{L"inner.txt"}; }));
  EXPECT_TRUE(WaitUntil([&] { return TextOf(window.SelectedLabel()) == L"Seleted 0 bytes"; }));
  EXPECT_FALSE(::IsWindowEnabled(window.JoinButton()));
  const auto entries = PlyweldWindow::Items(window.DirectoryList());
  ASSERT_GE(entries.size(), 2u);
  // The directory just opened has no subdirectories, so it is the last entry and its parent the
  // one before it.
  EXPECT_EQ(entries.back(), L"sub");
  EXPECT_EQ(entries[entries.size() - 2], Directory().filename().wstring());

  // Up moves only the highlight, to the parent; Enter opens it.
  ASSERT_EQ(FocusOf(window.Handle()), window.DirectoryList());
  // Keys go to whichever control has the focus, which is why the focus is checked first.
  window.Press(VK_UP);
  const auto parentIndex = static_cast<LRESULT>(entries.size() - 2);
  ASSERT_TRUE(WaitUntil([&] { return Ask(window.DirectoryList(), LB_GETCURSEL) == parentIndex; }));
  // Checked only after the highlight has moved, so a list that followed the highlight would show
  // here.
  EXPECT_EQ(window.Files(), std::vector<std::wstring>{L"inner.txt"});
  window.Press(VK_RETURN);
  EXPECT_TRUE(WaitUntil([&] { return window.Files() == std::vector<std::wstring>{L"a.txt"}; }));
}

// Each drive keeps the directory last opened on it, as the system keeps it.
TEST_F(BrowsingTest, ChoosingAnotherDriveAndBackReturnsToTheDirectory) {
  MakeFile(L"a.txt", Pattern(10, 1));
  PlyweldWindow window = Start();
  const auto drives = static_cast<int>(Ask(window.DriveList(), CB_GETCOUNT));
  const auto shown = static_cast<int>(Ask(window.DriveList(), CB_GETCURSEL));
  // Down needs an entry below the one shown: with two drives and the second shown, 1 + 1 >= 2 and
  // the test is skipped.
  if (shown + 1 >= drives) GTEST_SKIP() << "no drive after the one of the temporary directory";
  // The first entry is the root of the drive, so a different one tells that the list has changed
  // drives.
  const std::wstring start = PlyweldWindow::Items(window.DirectoryList()).front();

  window.FocusDriveList();
  ASSERT_EQ(FocusOf(window.Handle()), window.DriveList());
  window.Press(VK_DOWN);
  ASSERT_TRUE(WaitUntil([&] {
    const auto entries = PlyweldWindow::Items(window.DirectoryList());
    // A poll may find the list empty, and front() must not be called then.
    return !entries.empty() && entries.front() != start;
  }));
  window.Press(VK_UP);
  // The file is in the temporary directory, so seeing it again shows that the drive came back to
  // that directory and not to its root.
  EXPECT_TRUE(WaitUntil([&] { return window.Files() == std::vector<std::wstring>{L"a.txt"}; }));
  EXPECT_EQ(PlyweldWindow::Items(window.DirectoryList()).back(), Directory().filename().wstring());
}

// A drive letter for a place that does not exist: a drive that is never ready.
class AbsentDrive {
 public:
  explicit AbsentDrive(const std::wstring& letter) : name_(letter + L":") {
    // The name is a letter and a colon with no backslash, as DefineDosDevice expects. The target
    // need not exist for the definition to succeed.
    defined_ = ::DefineDosDeviceW(0, name_.c_str(), L"C:\\plyweld\\no such place") != FALSE;
  }
  // A copy would remove the definition a second time when destroyed.
  AbsentDrive(const AbsentDrive&) = delete;
  AbsentDrive& operator=(const AbsentDrive&) = delete;
  ~AbsentDrive() {
    // Removed only if this object defined it, since the letter outlives the process otherwise.
    if (defined_) ::DefineDosDeviceW(DDD_REMOVE_DEFINITION, name_.c_str(), nullptr);
  }
  bool Defined() const { return defined_; }

 private:
  std::wstring name_;
  bool defined_ = false;
};

// The failure goes to the application's own box; the lists keep their directory.
TEST_F(BrowsingTest, DriveThatIsNotReadyIsReportedInTheApplicationsBox) {
  MakeFile(L"a.txt", Pattern(10, 1));
  // Defined before the program starts, so that its drive list can include the letter, and
  // destroyed after the window object.
  AbsentDrive absent(L"Y");
  if (!absent.Defined()) GTEST_SKIP() << "no drive letter could be defined here";
  PlyweldWindow window = Start();
  const auto texts = PlyweldWindow::Items(window.DirectoryList());
  const auto before = static_cast<int>(Ask(window.DriveList(), CB_GETCURSEL));
  // CB_FINDSTRING matches the start of an entry without regard to case, and -1 searches from the
  // top. It gives a negative result if there is no match, which the next check catches.
  const auto absentIndex =
      static_cast<int>(Ask(window.DriveList(), CB_FINDSTRING, -1, LPARAM(L"y:")));
  ASSERT_GE(absentIndex, 0);
  window.FocusDriveList();
  // One press for each entry between the two: from 0 to 2 takes two.
  for (int step = before; step < absentIndex; ++step) window.Press(VK_DOWN);

  bool disabledWhileUp = false;
  ASSERT_TRUE(WaitUntil([&] {
    // Read anew on each poll, so the value kept is from the poll that found the box.
    disabledWhileUp = !::IsWindowEnabled(window.Handle());
    return !window.OpenBoxes().empty();
  }));
  const Box box = window.Answer(window.OpenBoxes().front());
  EXPECT_EQ(box.caption, L"Plyweld");
  EXPECT_EQ(box.owner, nullptr);
  ASSERT_FALSE(box.text.empty());
  // The wording of the failure is left open; only its closing full stop is checked.
  EXPECT_EQ(box.text.back(), L'.');
  EXPECT_TRUE(disabledWhileUp);
  EXPECT_EQ(Ask(window.DriveList(), CB_GETCURSEL), absentIndex);
  EXPECT_EQ(PlyweldWindow::Items(window.DirectoryList()), texts);
  EXPECT_EQ(window.Files(), std::vector<std::wstring>{L"a.txt"});
}

}  // namespace
}  // namespace driver
