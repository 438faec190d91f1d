// What a screen reader reads of the program's window: each control's name through Microsoft
// Active Accessibility, the label the system names a control by, and the announcements of the
// selection total.
#include <oleacc.h>
#include <windows.h>

#include <algorithm>
#include <vector>

#include "support/wine/announcement_watch.h"
#include "support/wine/driver_fixture.h"
#include "support/wine/remote_window.h"

namespace driver {
namespace {

using AccessibilityTest = GuiTest;

// COM on the test's thread while it asks for accessible objects.
class ComApartment {
 public:
  ComApartment() : started_(SUCCEEDED(::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED))) {}
  ComApartment(const ComApartment&) = delete;
  ComApartment& operator=(const ComApartment&) = delete;
  ~ComApartment() {
    if (started_) ::CoUninitialize();
  }

 private:
  bool started_;
};

// The name of a control as a screen reader asks for it.
std::wstring AccessibleName(HWND control) {
  IAccessible* accessible = nullptr;
  const HRESULT found =
      ::AccessibleObjectFromWindow(control, static_cast<DWORD>(OBJID_CLIENT), __uuidof(IAccessible),
                                   reinterpret_cast<void**>(&accessible));
  if (FAILED(found) || accessible == nullptr) {
    return L"(no accessible object: " + std::to_wstring(static_cast<unsigned long>(found)) + L")";
  }
  VARIANT self{};
  self.vt = VT_I4;
  self.lVal = CHILDID_SELF;
  BSTR name = nullptr;
  std::wstring text;
  if (accessible->get_accName(self, &name) == S_OK && name != nullptr) {
    text.assign(name, ::SysStringLen(name));
    ::SysFreeString(name);
  }
  accessible->Release();
  return text;
}

// The text of the nearest static before a control among its siblings, which names an edit, a
// list, a combo box or a bar on Windows.
std::wstring LabelBefore(HWND control) {
  for (HWND previous = ::GetWindow(control, GW_HWNDPREV); previous != nullptr;
       previous = ::GetWindow(previous, GW_HWNDPREV)) {
    if (::lstrcmpiW(ClassOf(previous).c_str(), L"Static") == 0) return TextOf(previous);
  }
  return L"(no label)";
}

TEST_F(AccessibilityTest, EveryControlThatTakesTheFocusIsNamedForScreenReaders) {
  MakeFile(L"a.txt", Pattern(10, 1));
  PlyweldWindow window = Start();
  ComApartment com;
  const struct {
    HWND control;
    const wchar_t* name;
    bool namedByLabel;  // an edit, a list, a combo box or a bar
    bool namedHere;     // Wine names a combo box by the item it shows
  } controls[] = {
      {window.FileList(), L"Select files to join", true, true},
      {window.DirectoryList(), L"Folders", true, true},
      {window.DriveList(), L"Drive", true, false},
      {window.NameEdit(), L"Join files to", true, true},
      {window.JoinButton(), L"Join", false, true},
      {window.CancelButton(), L"Cancel", false, true},
      {window.FileBar(), L"Joining file", true, true},
      {window.JoinedBar(), L"Joined", true, true},
  };
  for (const auto& control : controls) {
    SCOPED_TRACE(testing::PrintToString(std::wstring(control.name)));
    ASSERT_NE(control.control, nullptr);
    if (control.namedByLabel) {
      EXPECT_EQ(LabelBefore(control.control), control.name);
    }
    if (control.namedHere) {
      EXPECT_EQ(AccessibleName(control.control), control.name);
    }
  }
}

// A screen reader follows the focus into the start panel only while the panel is no window of its
// own: a child of the program's window, without a title bar. Its role of a grouping is an
// annotation that Wine's accessibility does not apply, so it is not read here.
TEST_F(AccessibilityTest, TheStartPanelIsNoWindowOfItsOwn) {
  MakeFile(L"a.txt", Pattern(10, 1));
  PlyweldWindow window = Start();
  ComApartment com;
  HWND panel = ::GetParent(window.FileList());
  ASSERT_NE(panel, nullptr);
  ASSERT_NE(panel, window.Handle());
  EXPECT_EQ(::GetAncestor(panel, GA_ROOT), window.Handle());
  const LONG_PTR style = ::GetWindowLongPtrW(panel, GWL_STYLE);
  EXPECT_NE(style & WS_CHILD, 0);
  EXPECT_NE(style & WS_CAPTION, WS_CAPTION);
  EXPECT_EQ(::GetWindowLongPtrW(panel, GWL_EXSTYLE) & (WS_EX_APPWINDOW | WS_EX_TOOLWINDOW), 0);
}

TEST_F(AccessibilityTest, TheTotalIsAnnouncedAndCancelIsReadByItsNewCaption) {
  MakeFile(L"a.txt", Pattern(10, 1));
  MakeFile(L"b.txt", Pattern(20, 2));
  PlyweldWindow window = Start();
  ComApartment com;
  AnnouncementWatch watch(Process().Id());
  ASSERT_TRUE(watch.Hooked());

  window.SelectFiles({L"a.txt", L"b.txt"});
  ASSERT_TRUE(WaitUntil([&] { return TextOf(window.SelectedLabel()) == L"Seleted 30 bytes"; }));
  EXPECT_TRUE(WaitUntil([&] { return watch.Announced(window.SelectedLabel()); }));

  window.Click(window.JoinButton());
  bool finished = false;
  window.AnswerBoxesUntilComplete(finished);
  ASSERT_TRUE(finished);
  EXPECT_EQ(AccessibleName(window.CancelButton()), kComplete);
  window.Click(window.CancelButton());
  EXPECT_EQ(ExitCode(), 0);
}

}  // namespace
}  // namespace driver
