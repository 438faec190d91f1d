// Names and paths that programs often get wrong. Each works, or gets its box naming the whole path,
// and nothing is created under a name the user did not type.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>

#include "kit/peers/headless/user.h"
#include "support/file_bytes.h"
#include "support/window_checks.h"
#include "support/window_test.h"

namespace {

namespace fs = std::filesystem;
using test::ExpectedBox;
using test::WindowTest;

// Each name breaks under a common shortcut: trimming loses the outer spaces, and a conversion to
// UTF-8 replaces \xe9 or \xff. 255 bytes is the usual limit for one name on Linux file systems.
const struct {
  const char* kind;
  std::string name;
} kOddNames[] = {
    {"spaces", " two  spaces "},
    {"a leading dash", "-rf"},
    {"an ampersand", "salt & pepper&"},
    {"quotes", "\"double\" 'single'"},
    {"bytes that are not UTF-8", "caf\xe9 \xff\xfe"},
    {"a line break", "first\nsecond"},
    {"255 bytes", std::string(255, 'n')},
};

// Every name in a directory tree, so that a test can see that nothing else was created.
std::set<fs::path> TreeOf(const fs::path& directory) {
  // Holds the paths below the directory, not the directory itself. Only names are compared, so a
  // change in a file's contents does not show.
  std::set<fs::path> names;
  for (const auto& entry : fs::recursive_directory_iterator(directory)) names.insert(entry.path());
  return names;
}

TEST_F(WindowTest, SourcesWithOddNamesAreJoinedAndNamedWhole) {
  for (const auto& example : kOddNames) {
    SCOPED_TRACE(example.kind);
    fs::remove_all(Directory());
    fs::create_directory(Directory());
    const std::string bytes = MakeFile(example.name, 1500, 1);
    TFormMain& form = StartWindow();
    Join({example.name});
    EXPECT_TRUE(Boxes().empty());
    EXPECT_TRUE(Output() == bytes);
    EXPECT_EQ(form.LabelJoining->Caption(), "Joining file " + FullPath(example.name));
    // With this on, the ampersands in "salt & pepper&" would be taken as marks for a shortcut key.
    EXPECT_FALSE(form.LabelJoining->ShowAccelChar());

    // Gone once listed: the click runs the handler twice, each measuring twice.
    StartWindow();
    // Removed only after the start, so the list still offers the name.
    fs::remove(Directory() / test::PathOf(example.name));
    kit::headless::SelectFiles(*Form().FileListBox, {example.name});
    test::ExpectBoxes(Boxes(),
                      std::vector<ExpectedBox>(4, {WarningText(example.name, "open"), "Warning"}),
                      Form());
  }
}

TEST_F(WindowTest, OutputNamesWorkOrAreReportedWhole) {
  const std::string source = MakeFile("source", 2000, 1);
  fs::create_directory(Directory() / "sub");
  // Grows by 2 bytes a step from 3 to 4097, then to 4101 with "/out". The path still means sub/out
  // and its components are short, so only the total length can make it fail.
  std::string pastPathLimit = "sub";
  while (pastPathLimit.size() <= 4096) pastPathLimit += "/.";
  pastPathLimit += "/out";
  const struct {
    const char* kind;
    std::string name;
    bool works;
  } cases[] = {
      {"spaces", " out put ", true},
      {"a leading dash", "-out", true},
      {"an ampersand", "a&b", true},
      {"quotes", "\"out\"'s", true},
      {"bytes that are not UTF-8", "\xff\xfe.out", true},
      {"255 bytes", std::string(255, 'o'), true},
      {"256 bytes", std::string(256, 'o'), false},
      {"empty", "", false},
      {"a directory", "sub", false},
      {"a directory and a separator", "sub/", false},
      {"a new name and a separator", "new/", false},
      {"a directory that is not there", "missing/out", false},
      {"a path past 4,096 bytes", pastPathLimit, false},
  };
  for (const auto& example : cases) {
    SCOPED_TRACE(example.kind);
    // Taken anew for each case, before the window can create anything.
    const std::set<fs::path> before = TreeOf(Directory());
    TFormMain& form = StartWindow();
    kit::headless::TypeText(*form.EditNewFile, example.name);
    Join({"source"});
    if (example.works) {
      EXPECT_TRUE(Boxes().empty());
      EXPECT_TRUE(Output(example.name) == source);
      // Removing the output by its exact name must restore the tree, so a file made under a
      // changed name shows up in the comparison below.
      fs::remove(Directory() / test::PathOf(example.name));
    } else {
      test::ExpectBoxes(Boxes(),
                        {{WarningText(example.name, "create"), "Warning"},
                         {"Joining failed!", "Exit", true, true}},
                        form);
    }
    EXPECT_EQ(TreeOf(Directory()), before);
  }
}

// An entry made and removed relative to its directory, as its full path is too long for the
// system to take.
class EntryBeyondThePathLimit {
 public:
  // A failed open leaves -1, with which the next call fails too, so the one check of made covers
  // both.
  EntryBeyondThePathLimit(const fs::path& directory, std::string name, bool isDirectory)
      : directory_(::open(directory.c_str(), O_DIRECTORY | O_CLOEXEC)),
        name_(std::move(name)),
        isDirectory_(isDirectory) {
    const int made =
        isDirectory ? ::mkdirat(directory_, name_.c_str(), 0700)
                    : ::openat(directory_, name_.c_str(), O_CREAT | O_WRONLY | O_CLOEXEC, 0600);
    // The destructor does not run when a constructor throws, so the descriptor is closed here.
    if (made < 0) {
      ::close(directory_);
      throw std::runtime_error("cannot make " + name_);
    }
    // For a directory, made is mkdirat's 0 and no descriptor; closing it would close standard
    // input.
    if (!isDirectory) ::close(made);
  }
  // A copy would remove the entry and close the descriptor a second time.
  EntryBeyondThePathLimit(const EntryBeyondThePathLimit&) = delete;
  EntryBeyondThePathLimit& operator=(const EntryBeyondThePathLimit&) = delete;
  ~EntryBeyondThePathLimit() {
    ::unlinkat(directory_, name_.c_str(), isDirectory_ ? AT_REMOVEDIR : 0);
    ::close(directory_);
  }

 private:
  // Owned, and kept open until the destructor, which needs it to reach the entry.
  int directory_;
  std::string name_;
  bool isDirectory_;
};

// A directory whose own path is short enough, holding a file and a directory whose paths are not.
TEST_F(WindowTest, EntriesPastThePathLimitGetTheirBoxes) {
  // Each level adds 201 bytes. From a directory path of 20 bytes, 20 levels give 4040, which
  // leaves room for "/short" and "/joinedfiles.txt" below 4096 but not for a name of 250.
  fs::path deep = Directory();
  for (char level = 'a'; deep.native().size() < 3900; ++level) deep /= std::string(200, level);
  fs::create_directories(deep);
  const std::string shortName = "short";
  const std::string bytes = test::PatternBytes(300, 1);
  test::WriteBytes(deep / shortName, bytes);
  // 250 bytes is within the limit for a single name, so only the whole path is too long.
  const std::string longFile(250, 'f');
  const std::string longDirectory(250, 'l');
  // Both entries are locals, so they are removed before the fixture's own members are destroyed.
  const EntryBeyondThePathLimit file(deep, longFile, false);
  const EntryBeyondThePathLimit directory(deep, longDirectory, true);
  ASSERT_GT(deep.native().size() + 1 + longFile.size(), 4096u);

  StartWindow();
  // Down one level at a time, as a user would.
  for (int level = 0; Form().DirectoryListBox->Directory() != deep.native() && level < 40;
       ++level) {
    const auto& items = Form().DirectoryListBox->Items();
    // Looks for the closed entry that leads towards deep. The added slashes make whole components
    // match, so a directory a does not pass for ab; skipping open entries keeps the walk from
    // going back up.
    const auto next =
        std::find_if(items.begin(), items.end(), [&](const kit::DirectoryEntry& entry) {
          return !entry.open && (deep.native() + "/").rfind(entry.path + "/", 0) == 0;
        });
    ASSERT_NE(next, items.end());
    kit::headless::OpenDirectory(*Form().DirectoryListBox, next->text);
  }
  ASSERT_EQ(Form().DirectoryListBox->Directory(), deep.native());
  ASSERT_TRUE(Boxes().empty());

  kit::headless::OpenDirectory(*Form().DirectoryListBox, longDirectory);
  test::ExpectBoxes(Boxes(), {{"File name too long.", "Plyweld", false, true}}, Form());
  EXPECT_EQ(Form().DirectoryListBox->Directory(), deep.native());
  // Leaves only the boxes of the join to be counted below.
  Peer().ClearBoxes();

  Join({longFile, shortName});
  // The file that cannot be opened adds nothing to the total, which is the size of the short one.
  EXPECT_EQ(Form().LabelSelAmount->Caption(), "Seleted 300 bytes");
  const ExpectedBox tooLong = test::WarningBox(deep.native() + "/" + longFile, "open");
  test::ExpectBoxes(Boxes(), std::vector<ExpectedBox>(4 + 4 + 1 + 1, tooLong), Form());
  // The join goes on past the unopened file and writes the other one whole.
  EXPECT_TRUE(test::ReadBytes(deep / "joinedfiles.txt") == bytes);
}

}  // namespace
