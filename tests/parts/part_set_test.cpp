/*
 * Checks the path from selected names to the question put before joining: FindPartSet groups the
 * names into a set, FindIncompleteParts works out what that set lacks, and IncompletePartsQuestion
 * words the result. The first two tests build the directory and its checksum lists from plain
 * names through the helpers here; the third starts from results written by hand. The order of
 * names matters, since the helpers keep it and the expected lists are compared element by element.
 */
#include "kit/join/part_set.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "kit/join/checksum_list.h"
#include "kit/join/incomplete_parts.h"
#include "support/split_names.h"

namespace {

using Names = std::vector<std::string>;
using test::SplitLetterNames;
using test::SplitNames;

// The directory's checksum lists, found by their names as the directory's reading finds them;
// the first speaks of the listed names (one is made for them where the directory has none).
std::vector<kit::DirectoryChecksumList> ListsOf(const Names& directory, const Names& listed) {
  std::vector<kit::DirectoryChecksumList> lists;
  for (const std::string& name : directory) {
    // Each list found starts out readable but without lines, in the directory's order, so the
    // first one found is the one that later receives the listed names.
    if (kit::IsChecksumListName(name)) lists.push_back({.name = name, .read = true});
  }
  if (listed.empty()) return lists;
  // front() below needs at least one element. The made-up list stays out of the directory names,
  // so a row can have listed parts without showing a checksum file there: x00 and x01 are listed
  // this way.
  if (lists.empty()) lists.push_back({.name = "parts.sfv", .read = true});
  for (const std::string& name : listed) {
    lists.front().list.lines.push_back(
        {.name = name, .kind = kit::DigestKind::Crc32, .digest = "0123abcd"});
  }
  return lists;
}

// The names of a set numbered from first to last, as written with that text around the number.
Names Numbered(const std::string& before, int first, int last, const std::string& after) {
  // Both ends are included, nothing is padded, and the order is by number: 1 to 12 gives
  // clip.part9 before clip.part10, which sorting as text would reverse. A first above last gives
  // no names.
  Names names;
  for (int number = first; number <= last; ++number) {
    names.push_back(before + std::to_string(number) + after);
  }
  return names;
}

// Works on its own copy, so the caller's names stay whole. A name that is not among them removes
// nothing and raises no error, so the name to leave out has to match exactly, width included:
// x9001, not x91.
Names Without(Names names, const std::string& left) {
  std::erase(names, left);
  return names;
}

struct ExpectedSet {
  std::string before;
  std::string after;
  // 0 when the numbers are not padded, as in clip.part1; otherwise the digits or letters per
  // number, 3 for video.mkv.001. x10 and x11 alone would not show it, but x09 in the directory
  // makes it 2. movie.r00 also has 0 here, under its own scheme.
  std::size_t width;
  // Numbers in rising order as read from the names; letters count as base-26 digits from a = 0, so
  // xab and xac give 1 and 2.
  std::vector<std::uint64_t> selected;
  // Parts known from the directory or a list but not selected, by number. clip.part1 from the
  // directory and clip.part4 from a list both land here, while a volume with a name of its own,
  // such as archive.zip, does not.
  std::map<std::uint64_t, std::string> others;
  // Rows of plain numbers can leave this out. The scheme can hang on a neighbour: archive.z01 and
  // archive.z02 are ZipVolumes with archive.zip beside them and Numbers without it.
  kit::Scheme scheme = kit::Scheme::Numbers;
};

// A name alone takes its number from its neighbours. s01.part2 beside s01.part3 and s02.part2 is
// part 2, as the later run of digits wins; beside s02.part2 alone, only the first run differs, so
// it is number 1 with .part2 as the text after it. With no neighbour that differs in digits only,
// as for IMG_2024.jpg, there is no set. Several selected names must differ in the same single run,
// so s01e01 and s02e02 form none.
TEST(PartSetTest, SelectedNamesAreOneSetWhenTheyDifferInOneRunOfDigitsOnly) {
  const struct {
    const char* what;
    Names selected;
    Names directory;  // besides the selected names
    Names listed;
    std::optional<ExpectedSet> expected;
  } cases[] = {
      {"unpadded download parts",
       {"clip.part1", "clip.part2"},
       {},
       {},
       ExpectedSet{"clip.part", "", 0, {1, 2}, {}}},
      {"a file manager's parts",
       {"video.mkv.001", "video.mkv.002"},
       {},
       {},
       ExpectedSet{"video.mkv.", "", 3, {1, 2}, {}}},
      {"digits that do not vary stay in the name",
       {"video.mp4.001", "video.mp4.002"},
       {},
       {},
       ExpectedSet{"video.mp4.", "", 3, {1, 2}, {}}},
      {"text after the number",
       {"name.part01.rar", "name.part02.rar"},
       {},
       {},
       ExpectedSet{"name.part", ".rar", 2, {1, 2}, {}, kit::Scheme::RarVolumes}},
      {"split's numbers",
       {"x_07.bin", "x_08.bin"},
       {"x_09.bin"},
       {},
       ExpectedSet{"x_", ".bin", 2, {7, 8}, {{9, "x_09.bin"}}}},
      {"a width only the directory shows",
       {"x10", "x11"},
       {"x09"},
       {},
       ExpectedSet{"x", "", 2, {10, 11}, {{9, "x09"}}}},
      {"a checksum list selected is no part",
       {"clip.part1", "clip.part2", "clip.sfv"},
       {},
       {},
       ExpectedSet{"clip.part", "", 0, {1, 2}, {}}},
      {"parts the directory and a list know",
       {"clip.part2", "clip.part3"},
       {"clip.part1", "notes.txt", "clip.sfv"},
       {"clip.part1", "clip.part4", "other.bin"},
       ExpectedSet{"clip.part", "", 0, {2, 3}, {{1, "clip.part1"}, {4, "clip.part4"}}}},
      {"a part alone beside others",
       {"clip.part3"},
       {"clip.part4"},
       {},
       ExpectedSet{"clip.part", "", 0, {3}, {{4, "clip.part4"}}}},
      {"a part alone that a list names with others",
       {"clip.part1"},
       {"clip.sfv"},
       {"clip.part1", "clip.part2"},
       ExpectedSet{"clip.part", "", 0, {1}, {{2, "clip.part2"}}}},
      {"a part alone, numbered last",
       {"s01.part2"},
       {"s01.part3", "s02.part2"},
       {},
       ExpectedSet{"s01.part", "", 0, {2}, {{3, "s01.part3"}}}},
      {"a part alone, numbered where others differ",
       {"s01.part2"},
       {"s02.part2"},
       {},
       ExpectedSet{"s", ".part2", 2, {1}, {{2, "s02.part2"}}}},
      {"a numbered photo alone", {"IMG_2024.jpg"}, {"notes.txt", "IMG_2024.png"}, {}, std::nullopt},
      // split's letters, from "aa"; its letter places count from 0.
      {"split's letters",
       {"xab", "xac"},
       {"xaa"},
       {},
       ExpectedSet{"x", "", 2, {1, 2}, {{0, "xaa"}}, kit::Scheme::Letters}},
      {"split's letters after a name and a dot",
       {"clip.mkv.aa", "clip.mkv.ab"},
       {},
       {},
       ExpectedSet{"clip.mkv.", "", 2, {0, 1}, {}, kit::Scheme::Letters}},
      {"split -a 3's letters",
       {"clip.aaa", "clip.aab"},
       {},
       {},
       ExpectedSet{"clip.", "", 3, {0, 1}, {}, kit::Scheme::Letters}},
      {"a letter part alone beside others",
       {"xac"},
       {"xaa", "xab", "notes.txt"},
       {},
       ExpectedSet{"x", "", 2, {2}, {{0, "xaa"}, {1, "xab"}}, kit::Scheme::Letters}},
      {"files that differ in their extension only",
       {"IMG_2024.jpg", "IMG_2024.png"},
       {},
       {},
       std::nullopt},
      {"a file alone beside another of its name with another extension",
       {"report.doc"},
       {"report.odt", "report.pdf"},
       {},
       std::nullopt},
      // An archive's volumes are known by the one it names apart.
      {"zip's volumes",
       {"archive.z01", "archive.z02"},
       {"archive.zip"},
       {},
       ExpectedSet{"archive.z", "", 2, {1, 2}, {}, kit::Scheme::ZipVolumes}},
      {"zip's numbers without its .zip",
       {"archive.z01", "archive.z02"},
       {},
       {},
       ExpectedSet{"archive.z", "", 2, {1, 2}, {}, kit::Scheme::Numbers}},
      {"RAR's older names",
       {"movie.r00", "movie.r01"},
       {"movie.rar"},
       {},
       ExpectedSet{"movie.", "", 0, {0, 1}, {}, kit::Scheme::OldRarVolumes}},
      {"RAR's volumes",
       {"movie.part1.rar", "movie.part2.rar"},
       {},
       {},
       ExpectedSet{"movie.part", ".rar", 0, {1, 2}, {}, kit::Scheme::RarVolumes}},
      {"names that differ in more than digits", {"clip.part1", "readme.txt"}, {}, {}, std::nullopt},
      {"different text around the digits", {"a1b", "a2c"}, {}, {}, std::nullopt},
      {"two runs of digits that vary", {"s01e01", "s02e02"}, {}, {}, std::nullopt},
      {"a third name that differs in another run",
       {"s01e01", "s01e02", "s02e03"},
       {},
       {},
       std::nullopt},
      {"a third name with more after its number", {"x1", "x2", "x3y"}, {}, {}, std::nullopt},
      {"one number twice", {"part01", "part1"}, {}, {}, std::nullopt},
      {"numbers no count holds",
       {"log_1234567890123456789.txt", "log_1234567890123456790.txt"},
       {},
       {},
       std::nullopt},
      {"no digits", {"a.txt", "b.txt"}, {}, {}, std::nullopt},
      {"checksum lists only", {"clip.sfv", "SHA256SUMS"}, {"clip.part1"}, {}, std::nullopt},
      {"nothing selected", {}, {"clip.part1"}, {}, std::nullopt},
  };
  for (const auto& example : cases) {
    SCOPED_TRACE(example.what);
    // The rows list only what else the directory holds, so the selected names are put in first. A
    // checksum list that is selected thus precedes one in the directory and would be the one to
    // speak of the listed names.
    Names directory = example.selected;
    directory.insert(directory.end(), example.directory.begin(), example.directory.end());
    const std::optional<kit::PartSet> set =
        kit::FindPartSet(example.selected, directory, ListsOf(directory, example.listed));
    ASSERT_EQ(set.has_value(), example.expected.has_value());
    if (!set) continue;
    EXPECT_EQ(set->before, example.expected->before);
    EXPECT_EQ(set->after, example.expected->after);
    EXPECT_EQ(set->width, example.expected->width);
    EXPECT_EQ(set->selected, example.expected->selected);
    EXPECT_EQ(set->others, example.expected->others);
    EXPECT_EQ(set->scheme, example.expected->scheme);
  }
}

// Missing numbers are reported only for names that look cut by a splitter. Two known parts allow 9
// * 2 + 9 = 27 missing ones: file.001 and file.029 reach that, file.030 makes it 28 and nothing is
// reported. Size is not the only rule: track05 to track08 would lack four, well under 45, and
// still report none. The widened rows rest on where split runs out: x00 to x89 are 90 names, then
// x9000 follows; xaa to xyz are 650, then xzaaa; 16900 more bring xzzaaaa.
TEST(PartSetTest, MissingPartsAreNamedInTheirOrderAsTheSetNamesThem) {
  const struct {
    const char* what;
    Names selected;
    Names directory;  // besides the selected names
    Names listed;
    // At most five names, though the count beside them is complete: clip.part1 and clip.part12
    // lack ten parts, and only 2 to 6 are named.
    Names missing;
    std::uint64_t missingCount;
    // Checksum lists among the selected names, in the order selected. One that is only in the
    // directory, as a.sfv is, is not reported.
    Names checksumLists;
  } cases[] = {
      {"a whole set", {"clip.part1", "clip.part2", "clip.part3"}, {}, {}, {}, 0, {}},
      {"a whole set from 0", {"x00", "x01"}, {"y00"}, {"x00", "x01"}, {}, 0, {}},
      {"a part between, not listed",
       {"clip.part1", "clip.part2", "clip.part4"},
       {},
       {},
       {"clip.part3"},
       1,
       {}},
      {"the beginning", {"clip.part3", "clip.part4"}, {}, {}, {"clip.part1", "clip.part2"}, 2, {}},
      {"split's first part, listed and not selected", {"x01", "x02"}, {"x00"}, {}, {"x00"}, 1, {}},
      {"parts that follow, in the directory",
       {"clip.part1", "clip.part2"},
       {"clip.part3", "clip.part5"},
       {},
       {"clip.part3", "clip.part4", "clip.part5"},
       3,
       {}},
      {"parts a checksum list names",
       {"a.001", "a.002"},
       {"a.sfv"},
       {"a.001", "a.002", "a.003"},
       {"a.003"},
       1,
       {}},
      {"named with the set's width",
       {"video.mkv.001", "video.mkv.002", "video.mkv.005"},
       {},
       {},
       {"video.mkv.003", "video.mkv.004"},
       2,
       {}},
      {"a few names of many",
       {"clip.part1", "clip.part12"},
       {},
       {},
       {"clip.part2", "clip.part3", "clip.part4", "clip.part5", "clip.part6"},
       10,
       {}},
      // Numbered files, not parts: none of the numbers below them was ever a part.
      {"a numbered pair far from 1", {"IMG_2024.jpg", "IMG_2025.jpg"}, {}, {}, {}, 0, {}},
      {"a camera's chapters", {"GX010042.MP4", "GX020042.MP4"}, {}, {}, {}, 0, {}},
      {"tracks from the fifth",
       {"track05.mp3", "track06.mp3", "track07.mp3", "track08.mp3"},
       {},
       {},
       {},
       0,
       {}},
      {"a year as the last extension", {"report.2023", "report.2024"}, {}, {}, {}, 0, {}},
      // At most nine times the parts known and nine more are missing in a set that was cut.
      {"as many missing as a cut set has at most",
       {"file.001", "file.029"},
       {},
       {},
       {"file.002", "file.003", "file.004", "file.005", "file.006"},
       27,
       {}},
      {"one more missing than a cut set has", {"file.001", "file.030"}, {}, {}, {}, 0, {}},
      // split widens its numbers once they run out, and its names still sort in order.
      {"split past 90 parts", SplitNames(100), {}, {}, {}, 0, {}},
      {"split past 990 parts", SplitNames(1000), {}, {}, {}, 0, {}},
      {"split past 90 parts, one of the widened missing",
       Without(SplitNames(100), "x9001"),
       {},
       {},
       {"x9001"},
       1,
       {}},
      {"split past 90 parts, the first widened missing",
       Without(SplitNames(100), "x9000"),
       {},
       {},
       {"x9000"},
       1,
       {}},
      {"split past 90 parts, the last narrow one missing",
       Without(SplitNames(91), "x89"),
       {},
       {},
       {"x89"},
       1,
       {}},
      // split's letters, widened as it widens them.
      {"split's letters, one between", {"xaa", "xab", "xad"}, {}, {}, {"xac"}, 1, {}},
      {"split's letters, the first", {"xab", "xac"}, {}, {}, {"xaa"}, 1, {}},
      {"split's letters past yz, the last narrow one missing",
       Without(SplitLetterNames(660), "xyz"),
       {},
       {},
       {"xyz"},
       1,
       {}},
      {"split's letters past yz, the first widened missing",
       Without(SplitLetterNames(660), "xzaaa"),
       {},
       {},
       {"xzaaa"},
       1,
       {}},
      {"split's letters widened twice, the first of them missing",
       Without(SplitLetterNames(17560), "xzzaaaa"),
       {},
       {},
       {"xzzaaaa"},
       1,
       {}},
      // An archive's volumes, with the one it names apart where it stands.
      {"zip's last volume not selected",
       {"archive.z01", "archive.z02"},
       {"archive.zip"},
       {},
       {"archive.zip"},
       1,
       {}},
      {"zip's volumes, a numbered one missing",
       {"archive.z01", "archive.z03", "archive.zip"},
       {},
       {},
       {"archive.z02"},
       1,
       {}},
      {"RAR's older names, the first not selected",
       {"movie.r00", "movie.r01"},
       {"movie.rar"},
       {},
       {"movie.rar"},
       1,
       {}},
      {"RAR's older names, r00 missing", {"movie.rar", "movie.r01"}, {}, {}, {"movie.r00"}, 1, {}},
      // Parts a splitter wrote, left out.
      {"a part in the middle of twelve",
       Without(Numbered("clip.part", 1, 12, ""), "clip.part7"),
       {},
       {},
       {"clip.part7"},
       1,
       {}},
      {"the first of a file manager's parts",
       {"video.mkv.002", "video.mkv.003", "video.mkv.004"},
       {},
       {},
       {"video.mkv.001"},
       1,
       {}},
      {"the middle of split's ten", Without(SplitNames(10), "x05"), {}, {}, {"x05"}, 1, {}},
      {"the first of a set numbered before its extension",
       {"name.part02.rar", "name.part03.rar"},
       {},
       {},
       {"name.part01.rar"},
       1,
       {}},
      {"a checksum list taken in",
       {"clip.part1", "clip.part2", "clip.sfv"},
       {},
       {},
       {},
       0,
       {"clip.sfv"}},
      {"both",
       {"x00", "x02", "x.md5", "SHA256SUMS"},
       {"x01"},
       {},
       {"x01"},
       1,
       {"x.md5", "SHA256SUMS"}},
  };
  for (const auto& example : cases) {
    SCOPED_TRACE(example.what);
    Names directory = example.selected;
    directory.insert(directory.end(), example.directory.begin(), example.directory.end());
    const std::optional<kit::PartSet> set =
        kit::FindPartSet(example.selected, directory, ListsOf(directory, example.listed));
    // Names with nothing missing still form a set here, so a pair such as IMG_2024.jpg and
    // IMG_2025.jpg tests the judgement of its gaps and not a failed grouping.
    ASSERT_TRUE(set.has_value());
    const kit::IncompleteParts parts = kit::FindIncompleteParts(*set);
    EXPECT_EQ(parts.missing, example.missing);
    EXPECT_EQ(parts.missingCount, example.missingCount);
    EXPECT_EQ(parts.checksumLists, example.checksumLists);
    EXPECT_EQ(parts.Any(), example.missingCount > 0 || !example.checksumLists.empty());
  }
}

// The wording follows the counts: one name takes the singular, and after five names the rest
// become a number. For missing parts that number comes from missingCount, 2023 - 5 = 2018, since
// the names are already cut to five; for checksum lists all six names are given and the sixth
// turns into 1 more. Missing parts come before checksum files when both are present.
TEST(PartSetTest, TheQuestionGivesAFewNamesThenHowManyMore) {
  const struct {
    // Filled by position as missing, missingCount and checksumLists, so the rows rely on that
    // order of fields.
    kit::IncompleteParts parts;
    const char* text;
  } cases[] = {
      {{{"clip.part3"}, 1, {}}, "Missing part: clip.part3. Join anyway?"},
      {{{"a", "b"}, 2, {}}, "Missing parts: a, b. Join anyway?"},
      {{{"a", "b", "c", "d", "e"}, 5, {}}, "Missing parts: a, b, c, d, e. Join anyway?"},
      {{{"a", "b", "c", "d", "e"}, 2023, {}},
       "Missing parts: a, b, c, d, e and 2018 more. Join anyway?"},
      {{{}, 0, {"clip.sfv"}}, "Checksum file selected as a part: clip.sfv. Join anyway?"},
      {{{"x01"}, 1, {"x.md5", "SHA256SUMS"}},
       "Missing part: x01. Checksum files selected as parts: x.md5, SHA256SUMS. Join anyway?"},
      {{{}, 0, {"1.sfv", "2.sfv", "3.sfv", "4.sfv", "5.sfv", "6.sfv"}},
       "Checksum files selected as parts: 1.sfv, 2.sfv, 3.sfv, 4.sfv, 5.sfv and 1 more. "
       "Join anyway?"},
  };
  for (const auto& example : cases) {
    EXPECT_EQ(kit::IncompletePartsQuestion(example.parts), example.text);
  }
}

}  // namespace
