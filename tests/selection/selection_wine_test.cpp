// The file list as a person uses it with the mouse on the program's window.
#include <windows.h>

#include <filesystem>
#include <fstream>

#include "support/wine/driver_fixture.h"
#include "support/wine/remote_window.h"

namespace driver {
namespace {

using SelectionTest = GuiTest;

// A point of the file list's client area on a row, or as many rows below the first.
POINT RowPoint(HWND list, int row) {
  const auto height = static_cast<int>(Ask(list, LB_GETITEMHEIGHT));
  const auto top = static_cast<int>(Ask(list, LB_GETTOPINDEX));
  return {10, (row - top) * height + height / 2};
}

std::vector<int> SelectedRows(HWND list) {
  std::vector<int> rows;
  const auto count = static_cast<int>(Ask(list, LB_GETCOUNT));
  for (int row = 0; row < count; ++row) {
    if (Ask(list, LB_GETSEL, row) > 0) rows.push_back(row);
  }
  return rows;
}

// Each click measures the selection again, so a file that has grown shows in the total only
// after one: a left press on a row is a click even where the selection stays as it was; a press
// below the rows, which leaves the selection, is none.
TEST_F(SelectionTest, APressOnTheSelectedRowClicksAndAPressBelowTheRowsDoesNot) {
  MakeFile(L"a.txt", Pattern(10, 1));
  MakeFile(L"b.txt", Pattern(20, 2));
  PlyweldWindow window = Start();
  HWND list = window.FileList();
  window.ClickFile(L"a.txt", false);
  ASSERT_TRUE(WaitUntil([&] { return TextOf(window.SelectedLabel()) == L"Seleted 10 bytes"; }));
  std::ofstream(Directory() / L"a.txt", std::ios::binary | std::ios::app) << Pattern(5, 3);

  ClickAt(list, RowPoint(list, 3));
  // Posted messages are taken in order: once the caret has moved, the press was handled.
  ::PostMessageW(list, LB_SETCARETINDEX, 1, 0);
  ASSERT_TRUE(WaitUntil([&] { return Ask(list, LB_GETCARETINDEX) == 1; }));
  ASSERT_EQ(SelectedRows(list), std::vector<int>{0});
  EXPECT_EQ(TextOf(window.SelectedLabel()), L"Seleted 10 bytes");

  window.ClickFile(L"a.txt", false);
  EXPECT_TRUE(WaitUntil([&] { return TextOf(window.SelectedLabel()) == L"Seleted 15 bytes"; }));
  EXPECT_EQ(SelectedRows(list), std::vector<int>{0});
}

}  // namespace
}  // namespace driver
