// The order of the file list, which is the order of a join: names as people read them, numbers
// by their value, so that numbered parts are joined in the order of their numbers.
#include "kit/join/name_order.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using kit::NameBefore;

// Each pair in order, checked both ways round.
TEST(NameOrder, NumbersByTheirValueLettersWithoutRegardToCase) {
  const struct {
    const char* before;
    const char* after;
  } pairs[] = {
      {"clip.part2", "clip.part10"},
      {"clip.part9", "clip.part12"},
      {"name.001", "name.002"},
      {"name.009", "name.010"},
      {"part002", "part10"},
      {"x9y", "x10y"},
      {"a1b2", "a1b10"},
      {"video.mkv.001", "video.mkv.002"},
      {"p99999999999999999999999", "p100000000000000000000000"},
      {"a", "B"},
      {"B", "c"},
      {"file", "file1"},
      {"file1", "file1a"},
      {"file2.bin", "file10.bin"},
      {"1", "a"},
      {"a-1", "a1"},
      {"z", "\xc3\xa9"},
      // Equal as read, ordered all the same: by character, then by byte.
      {"A", "a"},
      {"part01", "part1"},
      {"a0", "a00"},
      {"Part1", "part1"},
  };
  for (const auto& pair : pairs) {
    EXPECT_TRUE(NameBefore(pair.before, pair.after)) << pair.before << " before " << pair.after;
    EXPECT_FALSE(NameBefore(pair.after, pair.before))
        << pair.after << " not before " << pair.before;
  }
}

// A sort needs a strict order: no name before itself, and before is transitive, also across
// numbers of different widths and names equal as read.
TEST(NameOrder, IsAStrictTotalOrder) {
  const std::vector<std::string> names = {"a",    "A",   "a1",  "a01", "a001",  "a2",    "a10",
                                          "a010", "a1b", "a1B", "b",   "a 1",   "a-1",   "a0",
                                          "a00",  "",    "10",  "9",   "part1", "Part1", "part10"};
  for (const std::string& a : names) {
    EXPECT_FALSE(NameBefore(a, a)) << a;
    for (const std::string& b : names) {
      if (a != b) {
        EXPECT_NE(NameBefore(a, b), NameBefore(b, a)) << a << " and " << b;
      }
      for (const std::string& c : names) {
        if (NameBefore(a, b) && NameBefore(b, c)) {
          EXPECT_TRUE(NameBefore(a, c)) << a << " < " << b << " < " << c;
        }
      }
    }
  }
}

TEST(NameOrder, SortsTwelvePartsInTheOrderOfTheirNumbers) {
  std::vector<std::string> names;
  for (int part = 12; part >= 1; --part) names.push_back("clip.part" + std::to_string(part));
  names.push_back("clip.sfv");
  kit::SortNames(names);
  std::vector<std::string> expected;
  for (int part = 1; part <= 12; ++part) expected.push_back("clip.part" + std::to_string(part));
  expected.push_back("clip.sfv");
  EXPECT_EQ(names, expected);
}

}  // namespace
