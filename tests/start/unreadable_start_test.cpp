// Started in a directory that is gone or cannot be read, the program reports it and opens on a
// directory that can be read.
#include <gtest/gtest.h>

#include <filesystem>
#include <iostream>
#include <string>
#include <system_error>

#include "kit/files/in_out_error.h"
#include "support/file_bytes.h"
#include "support/window_test.h"

namespace {

namespace fs = std::filesystem;

bool Same(const fs::path& one, const fs::path& other) {
  std::error_code error;
  return fs::equivalent(one, other, error) && !error;
}

class UnreadableStartTest : public test::WindowTest {
 protected:
  // The failure reported is the first one, and nothing but the failure is reported.
  void ExpectReported(const std::string& text) {
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(Boxes()[0].text, text);
    EXPECT_EQ(Boxes()[0].caption, "Plyweld");
    EXPECT_EQ(Boxes()[0].icon, kit::MessageIcon::Stop);
    EXPECT_EQ(Boxes()[0].owner, nullptr);
  }

  // The lists, the drive, the total and the process all stand in one readable directory.
  void ExpectOpenedOn(const fs::path& directory) {
    TFormMain& form = Form();
    const std::string shown = form.DirectoryListBox->Directory();
    EXPECT_TRUE(Same(test::PathOf(shown), directory)) << shown;
    EXPECT_TRUE(Same(fs::current_path(), directory));
    EXPECT_EQ(form.FileListBox->Directory(), shown);
    ASSERT_FALSE(form.DirectoryListBox->Items().empty());
    EXPECT_EQ(form.DriveComboBox->Drives().at(form.DriveComboBox->ItemIndex()).root,
              kit::Application->FileSystem().DriveOf(shown));
    EXPECT_EQ(form.LabelSelAmount->Caption(), "Seleted 0 bytes");
    EXPECT_FALSE(form.BitBtnJoin->Enabled());
  }
};

TEST_F(UnreadableStartTest, OpensOnTheNearestDirectoryAboveOneThatIsGone) {
  MakeFile("kept.txt", 10);
  const fs::path gone = Directory() / "gone";
  fs::create_directories(gone / "deeper");
  bool removed = false;
  TFormMain& form = StartWindow([&](test::FaultyFileSystem&) {
    fs::current_path(gone / "deeper");
    std::error_code error;
    removed = fs::remove_all(gone, error) > 0 && !error;
  });
  if (!removed) GTEST_SKIP() << "this system keeps a current directory from being removed";

  ExpectReported("File not found.");
  ExpectOpenedOn(Directory());
  EXPECT_EQ(form.FileListBox->Items(), std::vector<std::string>{"kept.txt"});
}

// Each case lets only some places be listed; the start is never one of them.
TEST_F(UnreadableStartTest, OpensOnTheParentThenTheHomeThenTheRoot) {
  MakeFile("kept.txt", 10);
  const fs::path start = Directory() / "locked";
  fs::create_directory(start);
  const fs::path root = Directory().root_path();
  const fs::path home = test::PathOf(kit::CreateSystemFileSystem()->HomeDirectory());
  const struct {
    const char* name;
    fs::path readable;  // the one place that can be read, or every place but the start
    fs::path expected;
  } cases[] = {
      {"parent", {}, Directory()},
      {"home", home, home},
      {"root", root, root},
  };
  for (const auto& example : cases) {
    SCOPED_TRACE(example.name);
    if (example.expected.empty() || !fs::is_directory(example.expected)) {
      std::cout << "left out, as this user has no home directory: " << example.name << "\n";
      continue;
    }
    StartWindow([&](test::FaultyFileSystem& system) {
      fs::current_path(start);
      system.BeforeListing = [&](const std::string& directory) {
        const fs::path place = test::PathOf(directory);
        const bool readable =
            example.readable.empty() ? !Same(place, start) : Same(place, example.readable);
        if (!readable) throw kit::EInOutError("File access denied", 13);
      };
    });
    ExpectReported("File access denied.");
    ExpectOpenedOn(example.expected);
  }
}

}  // namespace
