#include "part_set.h"

#include <algorithm>
#include <charconv>
#include <string_view>

#include "kit/text/ascii_text.h"

namespace kit {

namespace {

// A run of more digits writes no part's number that a count could hold: a date and time, a
// hash, an identifier.
constexpr std::size_t kLongestNumber = 18;

// A name cut where digits begin and end: text at even indexes (perhaps empty), a run of digits
// at each odd one, text last.
std::vector<std::string_view> Pieces(std::string_view name) {
  std::vector<std::string_view> pieces;
  std::size_t start = 0;
  bool inDigits = false;
  for (std::size_t index = 0; index < name.size(); ++index) {
    if (IsDigit(name[index]) == inDigits) continue;
    pieces.push_back(name.substr(start, index - start));
    start = index;
    inDigits = !inDigits;
  }
  pieces.push_back(name.substr(start));
  if (inDigits) pieces.emplace_back();
  return pieces;
}

std::optional<std::uint64_t> NumberOf(std::string_view digits) {
  if (digits.empty() || digits.size() > kLongestNumber) return std::nullopt;
  std::uint64_t number = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
  if (error != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
  return number;
}

// Where a name's number is written when it is named as its set names its parts.
struct Pattern {
  std::string before;
  std::string after;

  std::string_view DigitsIn(std::string_view name) const {
    if (name.size() <= before.size() + after.size() || !name.starts_with(before) ||
        !name.ends_with(after)) {
      return {};
    }
    const std::string_view digits =
        name.substr(before.size(), name.size() - before.size() - after.size());
    return std::all_of(digits.begin(), digits.end(), IsDigit) ? digits : std::string_view();
  }
};

Pattern PatternAround(const std::vector<std::string_view>& pieces, std::size_t number) {
  Pattern pattern;
  for (std::size_t index = 0; index < pieces.size(); ++index) {
    if (index < number) pattern.before += pieces[index];
    if (index > number) pattern.after += pieces[index];
  }
  return pattern;
}

// Names of one set differ in one run of digits and nowhere else. The first two show which run;
// every other name is then written as they are around it, or it is of no set with them.
std::optional<Pattern> PatternOfNames(std::string_view first, std::string_view second) {
  const std::vector<std::string_view> firstPieces = Pieces(first);
  const std::vector<std::string_view> secondPieces = Pieces(second);
  if (firstPieces.size() != secondPieces.size()) return std::nullopt;
  std::optional<std::size_t> varying;
  for (std::size_t index = 0; index < firstPieces.size(); ++index) {
    if (firstPieces[index] == secondPieces[index]) continue;
    if (index % 2 == 0 || varying) return std::nullopt;
    varying = index;
  }
  if (!varying) return std::nullopt;
  return PatternAround(firstPieces, *varying);
}

// The names a set's parts may be known by: the directory's, which holds the checksum lists, and
// those that the lists which could be read speak of.
struct KnownNames {
  const std::vector<std::string>& directory;
  const std::vector<DirectoryChecksumList>& lists;
  std::vector<std::string> listed;

  KnownNames(const std::vector<std::string>& directoryNames,
             const std::vector<DirectoryChecksumList>& checksumLists)
      : directory(directoryNames), lists(checksumLists) {
    for (const DirectoryChecksumList& found : lists) {
      for (const ChecksumLine& line : found.list.lines) listed.push_back(line.name);
    }
  }
  // A directory seldom holds more than a list or two, and most hold none: no name need be read
  // for it.
  bool IsList(std::string_view name) const {
    return std::any_of(lists.begin(), lists.end(),
                       [&](const DirectoryChecksumList& found) { return found.name == name; });
  }
};

bool NamesAnotherPart(const Pattern& pattern, std::uint64_t own,
                      const std::vector<std::string>& names, const KnownNames& known) {
  return std::any_of(names.begin(), names.end(), [&](const std::string& name) {
    const std::optional<std::uint64_t> number = NumberOf(pattern.DigitsIn(name));
    return number && *number != own && !known.IsList(name);
  });
}

// A name alone is a part where another part of its set is known. Of its runs of digits, the
// last that numbers such a part counts, as splitters put the number last.
std::optional<Pattern> PatternOfLoneName(std::string_view name, const KnownNames& known) {
  const std::vector<std::string_view> pieces = Pieces(name);
  // The runs of digits are at the odd indexes, the last one just before the last piece.
  for (std::size_t end = pieces.size(); end >= 3; end -= 2) {
    const std::size_t run = end - 2;
    const std::optional<std::uint64_t> own = NumberOf(pieces[run]);
    if (!own) continue;
    Pattern pattern = PatternAround(pieces, run);
    if (NamesAnotherPart(pattern, *own, known.directory, known) ||
        NamesAnotherPart(pattern, *own, known.listed, known)) {
      return pattern;
    }
  }
  return std::nullopt;
}

std::size_t WidthOf(std::string_view digits) {
  return digits.size() > 1 && digits.front() == '0' ? digits.size() : 0;
}

// Adds the parts of the set among names that are not selected.
void AddOthers(PartSet& set, const Pattern& pattern, const std::vector<std::string>& names,
               const KnownNames& known) {
  for (const std::string& name : names) {
    const std::string_view digits = pattern.DigitsIn(name);
    const std::optional<std::uint64_t> number = NumberOf(digits);
    if (!number || std::binary_search(set.selected.begin(), set.selected.end(), *number) ||
        known.IsList(name)) {
      continue;
    }
    set.others.emplace(*number, name);
    set.width = std::max(set.width, WidthOf(digits));
  }
}

}  // namespace

std::string PartSet::NameOf(std::uint64_t number) const {
  if (const auto found = others.find(number); found != others.end()) return found->second;
  std::string digits = std::to_string(number);
  if (digits.size() < width) digits.insert(0, width - digits.size(), '0');
  return before + digits + after;
}

std::optional<PartSet> FindPartSet(const std::vector<std::string>& selected,
                                   const std::vector<std::string>& directory,
                                   const std::vector<DirectoryChecksumList>& lists) {
  const KnownNames known(directory, lists);
  std::vector<std::string_view> parts;
  std::vector<std::string> checksumLists;
  for (const std::string& name : selected) {
    if (known.IsList(name)) {
      checksumLists.push_back(name);
    } else {
      parts.emplace_back(name);
    }
  }
  if (parts.empty()) return std::nullopt;
  const std::optional<Pattern> pattern =
      parts.size() == 1 ? PatternOfLoneName(parts[0], known) : PatternOfNames(parts[0], parts[1]);
  if (!pattern) return std::nullopt;
  PartSet set{.before = pattern->before,
              .after = pattern->after,
              .checksumLists = std::move(checksumLists)};
  for (const std::string_view part : parts) {
    const std::string_view digits = pattern->DigitsIn(part);
    const std::optional<std::uint64_t> number = NumberOf(digits);
    if (!number) return std::nullopt;
    set.selected.push_back(*number);
    set.width = std::max(set.width, WidthOf(digits));
  }
  std::sort(set.selected.begin(), set.selected.end());
  // "part01" and "part1" both chosen: no splitter wrote that.
  if (std::adjacent_find(set.selected.begin(), set.selected.end()) != set.selected.end()) {
    return std::nullopt;
  }
  AddOthers(set, *pattern, known.directory, known);
  AddOthers(set, *pattern, known.listed, known);
  return set;
}

}  // namespace kit
