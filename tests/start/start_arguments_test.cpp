/*
 * Checks how the words of a command line are sorted into a request, names and toolkit options, and
 * how a window then opens on the names. ReadCommandLine does the sorting and needs no window;
 * OpenOnOperands takes the resulting operands and sets the directory, the selection and the box
 * that lists what was left out. The window tests go through StartOn, which joins the two, on a
 * tree of files that SetUp makes first.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "kit/peers/headless/user.h"
#include "kit/widgets/command_line.h"
#include "kit/widgets/start_operands.h"
#include "support/file_bytes.h"
#include "support/window_test.h"

namespace {

using kit::CommandRequest;
using test::WindowTest;

// Options of a toolkit, one of each way to take a value.
constexpr kit::ToolkitOption kToolkitOptions[] = {
    {"platform", kit::OptionValue::Next},
    {"reverse", kit::OptionValue::None},
    {"style", kit::OptionValue::Either},
    {"debugger", kit::OptionValue::Attached},
};

// The first word that decides the request wins: "--version --help" is Version, and an unknown
// option before "--help" is Misuse. For Help, Version and Misuse the names and toolkit words come
// back empty, even if some were read before. After the first "--" the words are names, a second
// "--" included; a lone "-" and an empty word are names too.
TEST(CommandLineTest, ReadsOptionsAndNames) {
  const struct {
    std::vector<std::string> words;
    CommandRequest request;
    std::vector<std::string> operands;
    // The toolkit's options and their values as they were typed, in their order. An option that
    // takes the next word takes it whatever it looks like: in "--platform -x" the "-x" is a value,
    // not an unknown option. A form the option does not take, such as "-reverse=yes" or "-debugger
    // port:1", is reported as unknown.
    std::vector<std::string> toolkitWords;
    std::string misuse;
  } cases[] = {
      {{}, CommandRequest::Open, {}, {}, ""},
      {{""}, CommandRequest::Open, {""}, {}, ""},
      {{"a.001", "a.002"}, CommandRequest::Open, {"a.001", "a.002"}, {}, ""},
      {{"--help"}, CommandRequest::Help, {}, {}, ""},
      {{"a.001", "-h"}, CommandRequest::Help, {}, {}, ""},
      {{"--version", "--help"}, CommandRequest::Version, {}, {}, ""},
      {{"--", "-x", "--help"}, CommandRequest::Open, {"-x", "--help"}, {}, ""},
      {{"a", "--", "--"}, CommandRequest::Open, {"a", "--"}, {}, ""},
      {{"-"}, CommandRequest::Open, {"-"}, {}, ""},
      {{"-x"}, CommandRequest::Misuse, {}, {}, "unknown option '-x'"},
      {{"a.001", "--verbose", "--help"},
       CommandRequest::Misuse,
       {},
       {},
       "unknown option '--verbose'"},
      // The toolkit's options, with their values, wherever they stand before "--".
      {{"-platform", "offscreen"}, CommandRequest::Open, {}, {"-platform", "offscreen"}, ""},
      {{"a.001", "--platform", "-x", "-reverse", "a.002"},
       CommandRequest::Open,
       {"a.001", "a.002"},
       {"--platform", "-x", "-reverse"},
       ""},
      {{"-style=fusion", "-style", "windows", "-debugger=port:1"},
       CommandRequest::Open,
       {},
       {"-style=fusion", "-style", "windows", "-debugger=port:1"},
       ""},
      {{"-platform", "offscreen", "--version"}, CommandRequest::Version, {}, {}, ""},
      {{"--", "-platform", "offscreen"}, CommandRequest::Open, {"-platform", "offscreen"}, {}, ""},
      {{"a.001", "-platform"}, CommandRequest::Misuse, {}, {}, "option '-platform' needs a value"},
      {{"-platform=offscreen"},
       CommandRequest::Misuse,
       {},
       {},
       "unknown option '-platform=offscreen'"},
      {{"-reverse=yes"}, CommandRequest::Misuse, {}, {}, "unknown option '-reverse=yes'"},
      {{"-debugger", "port:1"}, CommandRequest::Misuse, {}, {}, "unknown option '-debugger'"},
  };
  for (const auto& example : cases) {
    SCOPED_TRACE(::testing::PrintToString(example.words));
    const kit::CommandLine line = kit::ReadCommandLine(example.words, kToolkitOptions);
    EXPECT_EQ(line.request, example.request);
    EXPECT_EQ(line.operands, example.operands);
    EXPECT_EQ(line.toolkitWords, example.toolkitWords);
    EXPECT_EQ(line.misuse, example.misuse);
  }
}

// The same words are accepted in the table above, where the toolkit's options are passed along;
// here the second argument is left out.
TEST(CommandLineTest, WithoutAToolkitThatReadsOptionsTheyAreUnknown) {
  const kit::CommandLine line = kit::ReadCommandLine({"-platform", "offscreen"});
  EXPECT_EQ(line.request, CommandRequest::Misuse);
  EXPECT_EQ(line.misuse, "unknown option '-platform'");
  EXPECT_TRUE(line.toolkitWords.empty());
}

// The window started on names, as the program's entry does it.
class StartOnNamesTest : public WindowTest {
 protected:
  // The sizes let the total tell which files were selected: a.001 and a.002 give 1000 + 24 = 1024,
  // while parts/one and parts/two give 300 and 30.
  void SetUp() override {
    MakeFile("a.001", 1000, 1);
    MakeFile("a.002", 24, 2);
    MakeFile("-x", 7, 3);
    MakeFile(".hidden", 5, 4);
    MakeFile("empty", 0);
    std::filesystem::create_directory(Directory() / "parts");
    std::filesystem::create_directory(Directory() / "other");
    test::WriteBytes(Directory() / "parts" / "one", test::PatternBytes(300, 5));
    test::WriteBytes(Directory() / "parts" / "two", test::PatternBytes(30, 6));
    // Sets as splitters and cameras leave them, each in a directory of its own.
    std::filesystem::create_directory(Directory() / "sets");
    // Three parts of 100 bytes: the whole set counts 300, the two that the checksum list can
    // supply 200.
    for (const char* part : {"clip.part1", "clip.part2", "clip.part3"}) {
      test::WriteBytes(Directory() / "sets" / part, test::PatternBytes(100, 7));
    }
    test::WriteBytes(Directory() / "sets" / "notes.txt", "notes");
    // The list leaves out clip.part1, which exists, and names clip.part4, which does not. Opening
    // it must select only clip.part2 and clip.part3.
    test::WriteBytes(Directory() / "sets" / "clip.sfv",
                     "clip.part2 0123abcd\nclip.part3 0123abcd\nclip.part4 0123abcd\n");
    std::filesystem::create_directory(Directory() / "photos");
    for (const char* photo : {"IMG_2024.jpg", "IMG_2025.jpg"}) {
      test::WriteBytes(Directory() / "photos" / photo, test::PatternBytes(10, 8));
    }
    std::filesystem::create_directory(Directory() / "tracks");
    for (const char* track : {"track01.mp3", "track02.mp3", "track03.mp3"}) {
      test::WriteBytes(Directory() / "tracks" / track, test::PatternBytes(10, 9));
    }
  }

  // The window is started before the names are opened on it. No toolkit options are passed, and
  // only the operands of the line are used, so the words given here should be names, with "--"
  // before one that starts with a dash.
  TFormMain& StartOn(const std::vector<std::string>& words) {
    TFormMain& form = StartWindow();
    const kit::CommandLine line = kit::ReadCommandLine(words);
    kit::OpenOnOperands(*kit::Application, *form.DirectoryListBox, *form.FileListBox,
                        line.operands);
    return form;
  }

  // Full path of a name in the test's directory, with the platform's own separators, since the
  // tables write '/' and the window shows paths in the native form.
  std::string In(const std::string& relative) const {
    return test::TextOf((Directory() / test::PathOf(relative)).make_preferred());
  }

  // Names come in list order, not in the order they were given: "a.002 a.001" is expected back as
  // a.001, a.002.
  std::vector<std::string> SelectedNames() {
    std::vector<std::string> names;
    for (int index = 0; index < Form().FileListBox->Count(); ++index) {
      if (Form().FileListBox->Selected(index)) names.push_back(Form().FileListBox->Items()[index]);
    }
    return names;
  }
};

// In these cases the first file found sets the directory, or the first directory where no file is
// named. Names that lie elsewhere or cannot be found are left out and listed in a box, while the
// rest still open. A file named twice, as "./a.001" and "a.001", is selected and counted once.
TEST_F(StartOnNamesTest, OpensTheDirectoryOfTheNamesWithThoseFilesSelected) {
  const struct {
    std::vector<std::string> words;
    std::string directory;  // relative to the test's directory
    std::vector<std::string> selected;
    long long total;
    std::vector<std::string> leftOut;  // lines of the box after "Not opened:"
  } cases[] = {
      {{}, "", {}, 0, {}},
      {{"a.002", "a.001"}, "", {"a.001", "a.002"}, 1024, {}},
      {{"./a.001", "parts/../a.002", "a.001"}, "", {"a.001", "a.002"}, 1024, {}},
      {{"parts/two"}, "parts", {"two"}, 30, {}},
      {{"parts"}, "parts", {}, 0, {}},
      {{"parts/"}, "parts", {}, 0, {}},
      {{"a.001", "parts/one", "parts/two"},
       "",
       {"a.001"},
       1000,
       {"parts/one (in another directory)", "parts/two (in another directory)"}},
      {{"a.001", "gone", "a.002"}, "", {"a.001", "a.002"}, 1024, {"gone (not found)"}},
      {{"gone"}, "", {}, 0, {"gone (not found)"}},
      {{"parts", "other"}, "parts", {}, 0, {"other (another directory)"}},
      {{"parts/one", "other"}, "parts", {"one"}, 300, {"other (a directory)"}},
      // The directory the files open in is where the window opens, so nothing is left out.
      {{"parts", "parts/one"}, "parts", {"one"}, 300, {}},
      {{"parts/two", "parts/"}, "parts", {"two"}, 30, {}},
      {{"parts", "parts"}, "parts", {}, 0, {}},
      // An empty word names nothing: it is not the directory the program starts in.
      {{""}, "", {}, 0, {"\"\" (not found)"}},
      {{"parts/one", ""}, "parts", {"one"}, 300, {"\"\" (not found)"}},
#ifndef _WIN32  // a leading dot hides a file here only
      {{".hidden", "a.002"}, "", {"a.002"}, 24, {".hidden (not a file of the list)"}},
#endif
      {{"--", "-x"}, "", {"-x"}, 7, {}},
      {{"empty"}, "", {"empty"}, 0, {}},
      // One part stands for its whole set, as a file manager's Open With or a drop gives it.
      {{"a.002"}, "", {"a.001", "a.002"}, 1024, {}},
      {{"sets/clip.part2"}, "sets", {"clip.part1", "clip.part2", "clip.part3"}, 300, {}},
      // A checksum list stands for the files it speaks of that are there.
      {{"sets/clip.sfv"}, "sets", {"clip.part2", "clip.part3"}, 200, {}},
      // Files named one by one are exactly those.
      {{"sets/clip.part1", "sets/clip.part3"}, "sets", {"clip.part1", "clip.part3"}, 200, {}},
      // Numbered files are no set: a photo, or a track, stands for itself.
      {{"photos/IMG_2024.jpg"}, "photos", {"IMG_2024.jpg"}, 10, {}},
      {{"tracks/track02.mp3"}, "tracks", {"track02.mp3"}, 10, {}},
  };
  for (const auto& example : cases) {
    SCOPED_TRACE(::testing::PrintToString(example.words));
    TFormMain& form = StartOn(example.words);
    // The test's own directory is taken as it is, because appending an empty path would add a
    // trailing separator and the comparison would fail.
    const std::string directory =
        example.directory.empty() ? test::TextOf(Directory()) : In(example.directory);
    EXPECT_EQ(form.DirectoryListBox->Directory(), directory);
    EXPECT_EQ(form.FileListBox->Directory(), directory);
    EXPECT_EQ(SelectedNames(), example.selected);
    EXPECT_EQ(form.LabelSelAmount->Caption(),
              "Seleted " + std::to_string(example.total) + " bytes");
    // Join depends on the total, not on the number of selected files: "empty" is selected, yet its
    // 0 bytes leave the button disabled.
    EXPECT_EQ(form.BitBtnJoin->Enabled(), example.total > 0);
    if (example.leftOut.empty()) {
      EXPECT_TRUE(Boxes().empty());
      continue;
    }
    std::string text = "Not opened:";
    for (const std::string& line : example.leftOut) {
      text += '\n';
      // An empty word has no path: the box shows it as the quotes that gave it.
      text += line.starts_with('"') ? line : In(line);
    }
    // Two names left out still give one box with two lines. The check stops the test on a wrong
    // count because the box is read next.
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(Boxes()[0].text, text);
    EXPECT_EQ(Boxes()[0].caption, "Plyweld");
    EXPECT_EQ(Boxes()[0].icon, kit::MessageIcon::Exclamation);
  }
}

// The names are given as full paths in reverse order, yet the joined file must hold the 1000 bytes
// of a.001 before the 24 of a.002.
TEST_F(StartOnNamesTest, AWindowStartedOnFilesJoinsThemInListOrder) {
  const std::string first = test::ReadBytes(Directory() / "a.001");
  const std::string second = test::ReadBytes(Directory() / "a.002");
  TFormMain& form = StartOn({In("a.002"), In("a.001")});
  // The text of the box is read only if the check fails, and then there is at least one box to
  // read.
  ASSERT_TRUE(Boxes().empty()) << Boxes()[0].text;
  ASSERT_TRUE(form.BitBtnJoin->Enabled());
  kit::headless::Click(*form.BitBtnJoin);
  // Into the file they were cut from.
  EXPECT_EQ(Output("a"), first + second);
  EXPECT_TRUE(Boxes().empty());
}

}  // namespace
