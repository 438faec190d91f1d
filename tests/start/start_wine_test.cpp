// The program started on files, as Explorer starts it when files are dropped on it or sent to it:
// full paths, quoted, in wide characters.
#include <windows.h>

#include <filesystem>
#include <string>

#include "support/wine/driver_fixture.h"
#include "support/wine/remote_window.h"

namespace driver {

namespace {

using StartTest = GuiTest;

TEST_F(StartTest, OpensOnDroppedFilesOfAnyNameAtTheEndOfALongPath) {
  // Deeper than MAX_PATH characters, with names beyond ASCII and beyond the code page.
  std::wstring deep;
  for (int level = 0; level < 6; ++level) {
    deep += (level == 0 ? L"" : L"\\") + std::wstring(45, static_cast<wchar_t>(L'a' + level));
    std::filesystem::create_directory(Directory() / deep);
  }
  ASSERT_GT(FullPath(deep).size(), static_cast<std::size_t>(MAX_PATH));
  const std::wstring first = deep + L"\\cz\u0119\u015b\u0107.001";
  const std::wstring second = deep + L"\\\u65e5\u672c \U0001F600.002";
  const std::string a = Pattern(3000, 1), b = Pattern(700, 2);
  MakeFile(first, a);
  MakeFile(second, b);
  MakeFile(deep + L"\\unselected.003", Pattern(100, 3));

  PlyweldWindow window = Start(L"\"" + FullPath(second) + L"\" \"" + FullPath(first) + L"\"");
  ASSERT_TRUE(WaitUntil([&] { return TextOf(window.SelectedLabel()) == L"Seleted 3700 bytes"; }))
      << "the label says " << ::testing::PrintToString(TextOf(window.SelectedLabel()));
  EXPECT_EQ(window.Files().size(), 3u);
  ASSERT_TRUE(WaitUntil([&] { return ::IsWindowEnabled(window.JoinButton()) != FALSE; }));
  EXPECT_TRUE(window.OpenBoxes().empty());

  window.Click(window.JoinButton());
  ASSERT_TRUE(WaitUntil([&] { return TextOf(window.CancelButton()) == kComplete; }));
  EXPECT_EQ(ReadFile(deep + L"\\joinedfiles.txt"), a + b);
  window.Click(window.CancelButton());
  EXPECT_EQ(ExitCode(), 0);
}

}  // namespace

}  // namespace driver
