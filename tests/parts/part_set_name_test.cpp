/*
 * Checks which file name a set of parts leads to: the text left once the number and its part word
 * are taken out, or the name that a .crc beside the parts gives. Each row's parts first go through
 * FindPartSet with no lists, then the set and the row's lists go to PartSetName, so the lists can
 * change the name but not the set.
 */
#include "kit/join/part_set_name.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "kit/join/checksum_list.h"

namespace {

using Names = std::vector<std::string>;

// A checksum list of the directory, as the directory's reading gives it.
kit::DirectoryChecksumList List(const std::string& name, const std::string& text) {
  return {.name = name, .list = kit::ParseChecksumList(name, text), .read = true};
}

// A file manager's ".crc" for a joined file.
kit::DirectoryChecksumList Crc(const std::string& name, const std::string& joined) {
  // Only the joined name varies; the test compares names, so the size and the checksum need not
  // fit the parts.
  return List(name, "filename=" + joined + "\r\nsize=3000\r\ncrc32=0123ABCD\r\n");
}

TEST(PartSetNameTest, TheSetIsNamedAfterTheFileItWasCutFrom) {
  kit::DirectoryChecksumList unread = Crc("clip.crc", "clip.mp4");
  // Apart from this flag the list equals the one that yields clip.mp4 in another row, so falling
  // back to clip shows that the flag alone decides.
  unread.read = false;
  const struct {
    const char* what;
    Names parts;
    std::vector<kit::DirectoryChecksumList> lists;
    // Empty when nothing is left to name the file by: 001 and 002 do form a set, but taking out
    // the number leaves no text.
    std::optional<std::string> name;
  } cases[] = {
      {"download parts", {"clip.part1", "clip.part2"}, {}, "clip"},
      {"a file manager's parts", {"video.mkv.001", "video.mkv.002"}, {}, "video.mkv"},
      {"text after the number", {"name.part01.rar", "name.part02.rar"}, {}, "name.rar"},
      {"an underscore before the number", {"x_07.bin", "x_08.bin"}, {}, "x.bin"},
      {"split's prefix", {"x00", "x01"}, {}, "x"},
      {"a separated word that is not the word",
       {"clip.depart1", "clip.depart2"},
       {},
       "clip.depart"},
      {"the word alone is the name", {"part-1.bin", "part-2.bin"}, {}, "part.bin"},
      {"the word in capitals", {"Clip Part 1", "Clip Part 2"}, {}, "Clip"},
      {"only a number", {"001", "002"}, {}, std::nullopt},
      {"the .crc beside them names it",
       {"video.001", "video.002"},
       {Crc("video.crc", "video.mkv")},
       "video.mkv"},
      {"the .crc named as the set",
       {"clip.part1", "clip.part2"},
       {Crc("clip.crc", "clip.mp4")},
       "clip.mp4"},
      {"the .crc of another set",
       {"clip.part1", "clip.part2"},
       {Crc("other.crc", "other.mp4")},
       "clip"},
      {"a .crc that could not be read", {"clip.part1", "clip.part2"}, {unread}, "clip"},
      {"a .crc naming a path",
       {"clip.part1", "clip.part2"},
       {Crc("clip.crc", "../clip.mp4")},
       "clip"},
      {"a list of another kind",
       {"clip.part1", "clip.part2"},
       {List("clip.sfv", "clip.mp4 0123ABCD\n")},
       "clip"},
  };
  for (const auto& example : cases) {
    SCOPED_TRACE(example.what);
    const std::optional<kit::PartSet> set = kit::FindPartSet(example.parts, example.parts, {});
    ASSERT_TRUE(set.has_value());
    EXPECT_EQ(kit::PartSetName(*set, example.lists), example.name);
  }
}

}  // namespace
