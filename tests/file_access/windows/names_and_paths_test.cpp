// How names and paths pass between the layer's UTF-8 and the system's UTF-16.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "kit/files/file_system.h"
#include "kit/files/windows/system_path.h"
#include "kit/text/wide_text.h"

namespace {

using kit::windows::Narrow;
using kit::windows::SystemPath;
using kit::windows::Widen;

// Windows accepts names with unpaired surrogates, which strict UTF-8 cannot express. Narrow must
// still give each a form that Widen turns back, or such a file could be listed but not opened.
// These names are built unit by unit because a literal may not name a surrogate by escape. The
// last is a lone high surrogate followed by a valid pair.
TEST(WideText, EveryNameTheSystemGivesComesBackUnchanged) {
  const std::array<std::wstring, 6> names = {
      L"plain.txt",
      L"\u00dcn\u00efc\u00f6d\u00e9 \u65e5\u672c",
      L"\U0001D11E clef",                         // a pair of surrogates: one character
      std::wstring{L'a', wchar_t(0xD800), L'b'},  // a lone high surrogate
      std::wstring{wchar_t(0xDC00)},              // a lone low surrogate
      std::wstring{wchar_t(0xDBFF), wchar_t(0xDBFF), wchar_t(0xDFFF)},
  };
  for (const std::wstring& name : names) EXPECT_EQ(Widen(Narrow(name)), name);
  // The round trip would hold for any reversible encoding; these lines fix the bytes as UTF-8,
  // with a pair as one sequence of four bytes.
  EXPECT_EQ(Narrow(L"\U0001D11E"), "\xF0\x9D\x84\x9E");
  EXPECT_EQ(Narrow(L"\u00e9"), "\xC3\xA9");
}

// Each malformed sequence here gives one replacement character, however many bytes it has. The
// first literal is split because \xFF followed by b would be read as one longer escape.
TEST(WideText, MalformedUtf8BecomesReplacementCharacters) {
  EXPECT_EQ(Widen("a\xFF"
                  "b"),
            L"a\uFFFDb");
  EXPECT_EQ(Widen("\xC3"), L"\uFFFD");              // cut short
  EXPECT_EQ(Widen("\xC0\xAF"), L"\uFFFD");          // a slash in too many bytes
  EXPECT_EQ(Widen("\xF4\x90\x80\x80"), L"\uFFFD");  // beyond U+10FFFF
}

TEST(SystemPath, OnlyLongPathsTakeTheLongForm) {
  EXPECT_EQ(SystemPath("C:\\dir\\a.txt"), L"C:\\dir\\a.txt");
  const std::string longName(300, 'n');
  // The system does not tidy a path in the long form, so doubled separators and ".." must be
  // resolved before the prefix goes on.
  EXPECT_EQ(SystemPath("C:\\dir\\\\" + longName), L"\\\\?\\C:\\dir\\" + Widen(longName));
  EXPECT_EQ(SystemPath("C:\\dir\\sub\\..\\" + longName), L"\\\\?\\C:\\dir\\" + Widen(longName));
  EXPECT_EQ(SystemPath("\\\\server\\share\\" + longName),
            L"\\\\?\\UNC\\server\\share\\" + Widen(longName));
  // A path already in the long form gets no second prefix.
  EXPECT_EQ(SystemPath("\\\\?\\C:\\" + longName), L"\\\\?\\C:\\" + Widen(longName));
}

TEST(WindowsPaths, DrivesParentsAndSubdirectories) {
  const auto system = kit::CreateSystemFileSystem();
  struct Case {
    std::string directory, drive, parent;
  };
  const std::array<Case, 6> cases = {{
      {"C:\\", "C:\\", "C:\\"},
      {"C:\\a", "C:\\", "C:\\"},
      {"c:\\a\\b c", "C:\\", "c:\\a"},
      {"Z:\\deep\\er\\still", "Z:\\", "Z:\\deep\\er"},
      {"\\\\server\\share\\", "\\\\server\\share\\", "\\\\server\\share\\"},
      {"\\\\server\\share\\a", "\\\\server\\share\\", "\\\\server\\share\\"},
  }};
  for (const Case& each : cases) {
    EXPECT_EQ(system->DriveOf(each.directory), each.drive) << each.directory;
    EXPECT_EQ(system->ParentOf(each.directory), each.parent) << each.directory;
  }
  // A root already ends in a separator, so none is added.
  EXPECT_EQ(system->Subdirectory("C:\\", "a"), "C:\\a");
  EXPECT_EQ(system->Subdirectory("C:\\a", "b"), "C:\\a\\b");
  EXPECT_EQ(system->PathDelimiter(), "\\");
}

}  // namespace
