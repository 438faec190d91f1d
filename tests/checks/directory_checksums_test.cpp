// The checksum lists among a directory's files, found by their names and read whole.
#include "kit/join/directory_checksums.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/file_bytes.h"
#include "support/temporary_directory.h"

namespace {

TEST(DirectoryChecksums, ReadsTheListsAmongTheNamesAndSaysWhichCouldNotBeRead) {
  test::TemporaryDirectory directory;
  const std::filesystem::path& path = directory.Path();
  test::WriteBytes(path / "clip.part1", "one");
  test::WriteBytes(path / "clip.sfv", "clip.part1 0123ABCD\r\n");
  // Named as a list, but a directory: it cannot be read as one.
  std::filesystem::create_directory(path / "broken.md5");
  // Larger than any list of parts.
  test::WriteBytes(path / "huge.sha256", std::string((4 << 20) + 1, 'x'));
  const auto system = kit::CreateSystemFileSystem();
  const auto lists = kit::ReadDirectoryChecksums(
      *system, test::TextOf(path),
      {"clip.part1", "clip.sfv", "broken.md5", "huge.sha256", "gone.sfv"});
  ASSERT_EQ(lists.size(), 4u);
  EXPECT_EQ(lists[0].name, "clip.sfv");
  EXPECT_TRUE(lists[0].read);
  ASSERT_EQ(lists[0].list.lines.size(), 1u);
  EXPECT_EQ(lists[0].list.lines[0].digest, "0123abcd");
  for (std::size_t index = 1; index < lists.size(); ++index) {
    EXPECT_FALSE(lists[index].read) << lists[index].name;
  }
}

// A list names files by the paths it was given: a path that reaches a file of the list's own
// directory names that file, by its name there; one that reaches another folder is only counted.
TEST(DirectoryChecksums, PathsNameTheFilesTheyReachFromTheListsDirectory) {
  test::TemporaryDirectory directory;
  const std::filesystem::path& path = directory.Path();
  std::filesystem::create_directory(path / "parts");
  const std::filesystem::path here = path / "parts";
  for (const char* name : {"clip.part1", "clip.part2", "clip.part3"}) {
    test::WriteBytes(here / name, name);
  }
  std::filesystem::create_directory(path / "parts" / "other");
  test::WriteBytes(here / "other" / "clip.part4", "four");
  std::string text;
  const auto line = [&](const std::filesystem::path& named) {
    text += test::TextOf(named) + " 0123ABCD\n";
  };
  line(here / "clip.part1");                                   // absolute, here
  line(std::filesystem::path("other") / ".." / "clip.part2");  // relative, back here
  line(here / "clip.part5");                                   // absolute, here, not there yet
  line(here / "other" / "clip.part4");                         // absolute, elsewhere
  line(std::filesystem::path("other") / "clip.part4");         // relative, elsewhere
  line(path / "clip.part6");                                   // absolute, the folder above
#ifndef _WIN32
  std::filesystem::create_directory_symlink(here, path / "link");
  line(path / "link" / "clip.part3");  // through a link to this folder
#endif
  test::WriteBytes(here / "clip.sfv", text);
  const auto system = kit::CreateSystemFileSystem();
  const auto lists = kit::ReadDirectoryChecksums(*system, test::TextOf(here), {"clip.sfv"});
  ASSERT_EQ(lists.size(), 1u);
  std::vector<std::string> names;
  for (const kit::ChecksumLine& read : lists[0].list.lines) names.push_back(read.name);
  std::vector<std::string> expected = {"clip.part1", "clip.part2", "clip.part5"};
#ifndef _WIN32
  expected.push_back("clip.part3");
#endif
  EXPECT_EQ(names, expected);
  EXPECT_EQ(lists[0].elsewhereLines, 3);
  EXPECT_EQ(lists[0].list.unreadLines, 0);
}

}  // namespace
