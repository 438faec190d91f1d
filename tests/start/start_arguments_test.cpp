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

TEST(CommandLineTest, ReadsOptionsAndNames) {
  const struct {
    std::vector<std::string> words;
    CommandRequest request;
    std::vector<std::string> operands;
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

TEST(CommandLineTest, WithoutAToolkitThatReadsOptionsTheyAreUnknown) {
  const kit::CommandLine line = kit::ReadCommandLine({"-platform", "offscreen"});
  EXPECT_EQ(line.request, CommandRequest::Misuse);
  EXPECT_EQ(line.misuse, "unknown option '-platform'");
  EXPECT_TRUE(line.toolkitWords.empty());
}

// The window started on names, as the program's entry does it.
class StartOnNamesTest : public WindowTest {
 protected:
  void SetUp() override {
    MakeFile("a.001", 1000, 1);
    MakeFile("a.002", 24, 2);
    MakeFile("-x", 7, 3);
    MakeFile(".hidden", 5, 4);
    MakeFile("empty", 0);
    std::filesystem::create_directory(Directory() / "parts");
    std::filesystem::create_directory(Directory() / "other");
    test::WriteBytes(Directory() / "parts" / "p1", test::PatternBytes(300, 5));
    test::WriteBytes(Directory() / "parts" / "p2", test::PatternBytes(30, 6));
  }

  TFormMain& StartOn(const std::vector<std::string>& words) {
    TFormMain& form = StartWindow();
    const kit::CommandLine line = kit::ReadCommandLine(words);
    kit::OpenOnOperands(*kit::Application, *form.DirectoryListBox, *form.FileListBox,
                        line.operands);
    return form;
  }

  std::string In(const std::string& relative) const {
    return test::TextOf((Directory() / test::PathOf(relative)).make_preferred());
  }

  std::vector<std::string> SelectedNames() {
    std::vector<std::string> names;
    for (int index = 0; index < Form().FileListBox->Count(); ++index) {
      if (Form().FileListBox->Selected(index)) names.push_back(Form().FileListBox->Items()[index]);
    }
    return names;
  }
};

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
      {{"parts/p2"}, "parts", {"p2"}, 30, {}},
      {{"parts"}, "parts", {}, 0, {}},
      {{"parts/"}, "parts", {}, 0, {}},
      {{"a.001", "parts/p1", "parts/p2"},
       "",
       {"a.001"},
       1000,
       {"parts/p1 (in another directory)", "parts/p2 (in another directory)"}},
      {{"a.001", "gone", "a.002"}, "", {"a.001", "a.002"}, 1024, {"gone (not found)"}},
      {{"gone"}, "", {}, 0, {"gone (not found)"}},
      {{"parts", "other"}, "parts", {}, 0, {"other (another directory)"}},
      {{"parts/p1", "other"}, "parts", {"p1"}, 300, {"other (a directory)"}},
      // The directory the files open in is where the window opens, so nothing is left out.
      {{"parts", "parts/p1"}, "parts", {"p1"}, 300, {}},
      {{"parts/p2", "parts/"}, "parts", {"p2"}, 30, {}},
      {{"parts", "parts"}, "parts", {}, 0, {}},
      // An empty word names nothing: it is not the directory the program starts in.
      {{""}, "", {}, 0, {"\"\" (not found)"}},
      {{"parts/p1", ""}, "parts", {"p1"}, 300, {"\"\" (not found)"}},
#ifndef _WIN32  // a leading dot hides a file here only
      {{".hidden", "a.002"}, "", {"a.002"}, 24, {".hidden (not a file of the list)"}},
#endif
      {{"--", "-x"}, "", {"-x"}, 7, {}},
      {{"empty"}, "", {"empty"}, 0, {}},
  };
  for (const auto& example : cases) {
    SCOPED_TRACE(::testing::PrintToString(example.words));
    TFormMain& form = StartOn(example.words);
    const std::string directory =
        example.directory.empty() ? test::TextOf(Directory()) : In(example.directory);
    EXPECT_EQ(form.DirectoryListBox->Directory(), directory);
    EXPECT_EQ(form.FileListBox->Directory(), directory);
    EXPECT_EQ(SelectedNames(), example.selected);
    EXPECT_EQ(form.LabelSelAmount->Caption(),
              "Seleted " + std::to_string(example.total) + " bytes");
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
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(Boxes()[0].text, text);
    EXPECT_EQ(Boxes()[0].caption, "Plyweld");
    EXPECT_EQ(Boxes()[0].icon, kit::MessageIcon::Exclamation);
  }
}

TEST_F(StartOnNamesTest, AWindowStartedOnFilesJoinsThemInListOrder) {
  const std::string first = test::ReadBytes(Directory() / "a.001");
  const std::string second = test::ReadBytes(Directory() / "a.002");
  TFormMain& form = StartOn({In("a.002"), In("a.001")});
  ASSERT_TRUE(Boxes().empty()) << Boxes()[0].text;
  ASSERT_TRUE(form.BitBtnJoin->Enabled());
  kit::headless::Click(*form.BitBtnJoin);
  // Into the file they were cut from.
  EXPECT_EQ(Output("a"), first + second);
  EXPECT_TRUE(Boxes().empty());
}

}  // namespace
