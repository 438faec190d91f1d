// The checksum lists among a directory's files, found by their names and read whole.
#include "kit/join/directory_checksums.h"

#include <gtest/gtest.h>

#include <filesystem>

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

}  // namespace
