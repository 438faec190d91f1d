// The program started on files, as Explorer starts it when files are dropped on it or sent to it:
// full paths, quoted, in wide characters; and started from a console, where its text answers
// must appear.
#include <windows.h>

#include <array>
#include <filesystem>
#include <stdexcept>
#include <string>

#include "kit/files/windows/file_handles.h"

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

// One part dropped on the program alone stands for its whole set, as a file manager's Open With
// gives one: the window opens with every part selected and the name they were cut from.
TEST_F(StartTest, OnePartDroppedAloneOpensWithItsWholeSetSelected) {
  const std::string a = Pattern(3000, 1), b = Pattern(700, 2), c = Pattern(300, 3);
  MakeFile(L"clip.part1", a);
  MakeFile(L"clip.part2", b);
  MakeFile(L"clip.part3", c);
  MakeFile(L"notes.txt", Pattern(50, 4));

  PlyweldWindow window = Start(L"\"" + FullPath(L"clip.part2") + L"\"");
  ASSERT_TRUE(WaitUntil([&] { return TextOf(window.SelectedLabel()) == L"Seleted 4000 bytes"; }))
      << "the label says " << ::testing::PrintToString(TextOf(window.SelectedLabel()));
  EXPECT_TRUE(WaitUntil([&] { return TextOf(window.NameEdit()) == L"clip"; }));
  EXPECT_TRUE(window.OpenBoxes().empty());

  window.Click(window.JoinButton());
  ASSERT_TRUE(WaitUntil([&] { return TextOf(window.CancelButton()) == kComplete; }));
  EXPECT_EQ(ReadFile(L"clip"), a + b + c);
  window.Click(window.CancelButton());
  EXPECT_EQ(ExitCode(), 0);
}

// A console of the test's own, as the one a user types in. The program is started as a console
// starts a windowed program on Windows: with no standard handles at all.
class ConsoleTest : public GuiTest {
 protected:
  ConsoleTest() {
    for (std::size_t index = 0; index < kStreams.size(); ++index) {
      saved_[index] = ::GetStdHandle(kStreams[index]);
    }
    ::FreeConsole();
    if (::AllocConsole() == FALSE) throw std::runtime_error("cannot make a console");
    screen_ = kit::windows::FileHandle(::CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE,
                                                     FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                                     OPEN_EXISTING, 0, nullptr));
  }
  ~ConsoleTest() override {
    screen_ = kit::windows::FileHandle();
    ::FreeConsole();
    for (std::size_t index = 0; index < kStreams.size(); ++index) {
      ::SetStdHandle(kStreams[index], saved_[index]);
    }
  }

  // The console's lines from the top to the cursor's, without their trailing blanks.
  std::wstring Text() const {
    CONSOLE_SCREEN_BUFFER_INFO buffer{};
    if (::GetConsoleScreenBufferInfo(screen_.Get(), &buffer) == FALSE) return L"(no console)";
    std::wstring text;
    std::wstring line(static_cast<std::size_t>(buffer.dwSize.X), L' ');
    for (SHORT row = 0; row <= buffer.dwCursorPosition.Y; ++row) {
      DWORD read = 0;
      ::ReadConsoleOutputCharacterW(screen_.Get(), line.data(), static_cast<DWORD>(line.size()),
                                    COORD{0, row}, &read);
      const std::wstring shown = line.substr(0, read);
      text += shown.substr(0, shown.find_last_not_of(L' ') + 1) + L"\n";
    }
    return text;
  }

  void Clear() const {
    CONSOLE_SCREEN_BUFFER_INFO buffer{};
    ::GetConsoleScreenBufferInfo(screen_.Get(), &buffer);
    DWORD written = 0;
    ::FillConsoleOutputCharacterW(screen_.Get(), L' ',
                                  static_cast<DWORD>(buffer.dwSize.X) * buffer.dwSize.Y,
                                  COORD{0, 0}, &written);
    ::SetConsoleCursorPosition(screen_.Get(), COORD{0, 0});
  }

 private:
  static constexpr std::array<DWORD, 3> kStreams = {STD_INPUT_HANDLE, STD_OUTPUT_HANDLE,
                                                    STD_ERROR_HANDLE};
  std::array<HANDLE, 3> saved_{};
  kit::windows::FileHandle screen_;
};

TEST_F(ConsoleTest, TextAnswersAppearInTheConsoleThatStartedTheProgram) {
  const struct {
    std::wstring arguments;
    long exitCode;
    std::wstring shown;  // a line of the console
  } cases[] = {
      {L"--version", 0, L"plyweld " PLYWELD_VERSION},
      {L"--help", 0, L"Usage: plyweld [OPTION...] [--] [FILE... | DIRECTORY]"},
      {L"-h", 0, L"  -h, --help    show this help and exit"},
      {L"--bogus", 2, L"plyweld: unknown option '--bogus'"},
  };
  for (const auto& example : cases) {
    SCOPED_TRACE(::testing::PrintToString(example.arguments));
    Clear();
    EXPECT_EQ(RunToEnd(example.arguments, StandardHandles::None), example.exitCode);
    const std::wstring text = Text();
    EXPECT_NE((L"\n" + text).find(L"\n" + example.shown + L"\n"), std::wstring::npos)
        << ::testing::PrintToString(text);
  }
}

}  // namespace

}  // namespace driver
