/*
 * Runs joins whose output name leads, by a hard or symbolic link, to a file that already exists.
 * When that file is a selected source, two boxes refuse the join and both sources keep their
 * bytes. When it is not selected, the join goes ahead and writes through the link.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "support/file_bytes.h"
#include "support/window_test.h"

namespace {

using test::WindowTest;

// Creating the output would empty it before it is read: every name of a selected source is
// refused, and nothing is created or emptied.
TEST_F(WindowTest, OutputThatIsASelectedSourceByAnyNameIsRefused) {
  const std::string a = MakeFile("a", 3000, 1);
  const std::string b = MakeFile("b", 500, 2);
  // A hard link is the same file under a second name, with no link to follow, so resolving paths
  // alone would not show that "hard" is "a".
  std::filesystem::create_hard_link(Directory() / "a", Directory() / "hard");
  std::filesystem::create_symlink(Directory() / "a", Directory() / "soft");
  std::filesystem::create_directory(Directory() / "sub");
  const std::string up = "sub/../" + test::TextOf(Directory().filename()) + "/../" +
                         test::TextOf(Directory().filename()) + "/a";
  for (const std::string& name : {std::string("a"), std::string("hard"), std::string("soft"), up}) {
    SCOPED_TRACE(name);
    TFormMain& form = StartWindow([](test::FaultyFileSystem& system) { test::CapWrites(system); });
    form.EditNewFile->UserSetText(name);
    Join({"a", "b"});
    ASSERT_EQ(Boxes().size(), 2u);
    ExpectWarning(Boxes()[0], WarningText(name, "create"));
    EXPECT_EQ(Boxes()[1].text, "Joining failed!");
    EXPECT_EQ(test::ReadBytes(Directory() / "a"), a);
    EXPECT_EQ(test::ReadBytes(Directory() / "b"), b);
  }
}

TEST_F(WindowTest, OutputLinkedToAnUnselectedFileIsWritten) {
  const std::string a = MakeFile("a", 100, 1);
  MakeFile("other", 700, 2);
  std::filesystem::create_symlink(Directory() / "other", Directory() / "link");
  TFormMain& form = StartWindow([](test::FaultyFileSystem& system) { test::CapWrites(system); });
  form.EditNewFile->UserSetText("link");
  Join({"a"});
  EXPECT_TRUE(Boxes().empty());
  // The 700 old bytes give way to the 100 of "a", read here under the target's own name.
  EXPECT_EQ(test::ReadBytes(Directory() / "other"), a);
}

}  // namespace
