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

std::uint64_t PowerOfTen(std::size_t exponent) {
  std::uint64_t power = 1;
  while (exponent-- > 0) power *= 10;
  return power;
}

// How many names split writes with so many leading nines, for a width: the first digit after
// them runs from 0 to 8.
std::uint64_t WidenedCount(std::size_t width, std::size_t nines) {
  return 9 * PowerOfTen(width + nines - 1);
}

// The leading nines of digits that split widened from a width, if they are such digits: as many
// nines as the digits are wider by twice that, then a digit below 9.
std::optional<std::size_t> WidenedNines(std::string_view digits, std::size_t width) {
  if (width == 0 || digits.size() <= width || (digits.size() - width) % 2 != 0) return std::nullopt;
  const std::size_t nines = (digits.size() - width) / 2;
  if (digits.find_first_not_of('9') != nines) return std::nullopt;
  return nines;
}

// A name's number in its set: its place in split's order where the set widened, else the number
// it writes.
std::optional<std::uint64_t> PartNumber(std::string_view digits, std::size_t width, bool widened) {
  const std::optional<std::size_t> nines = widened ? WidenedNines(digits, width) : std::nullopt;
  if (!nines) return NumberOf(digits);
  const std::optional<std::uint64_t> rest = NumberOf(digits.substr(*nines));
  if (!rest) return std::nullopt;
  std::uint64_t place = *rest;
  for (std::size_t before = 0; before < *nines; ++before) place += WidenedCount(width, before);
  return place;
}

// The digits of the set's names, selected or known, that the pattern finds.
std::vector<std::string_view> DigitsOfNames(const Pattern& pattern,
                                            const std::vector<std::string_view>& parts,
                                            const KnownNames& known) {
  std::vector<std::string_view> digits;
  for (const std::string_view part : parts) digits.push_back(pattern.DigitsIn(part));
  for (const auto* names : {&known.directory, &known.listed}) {
    for (const std::string& name : *names) {
      const std::string_view found = pattern.DigitsIn(name);
      if (!found.empty() && !known.IsList(name)) digits.push_back(found);
    }
  }
  return digits;
}

// The width of the set's padded numbers, and whether split widened them.
void FindNumbering(PartSet& set, const std::vector<std::string_view>& digits) {
  for (const std::string_view found : digits) set.width = std::max(set.width, WidthOf(found));
  set.widened = std::any_of(digits.begin(), digits.end(), [&](std::string_view found) {
    return WidenedNines(found, set.width).has_value();
  });
}

// Adds the parts of the set among names that are not selected.
void AddOthers(PartSet& set, const Pattern& pattern, const std::vector<std::string>& names,
               const KnownNames& known) {
  for (const std::string& name : names) {
    const std::optional<std::uint64_t> number =
        PartNumber(pattern.DigitsIn(name), set.width, set.widened);
    if (!number || std::binary_search(set.selected.begin(), set.selected.end(), *number) ||
        known.IsList(name)) {
      continue;
    }
    set.others.emplace(*number, name);
  }
}

}  // namespace

std::string PartSet::NameOf(std::uint64_t number) const {
  if (const auto found = others.find(number); found != others.end()) return found->second;
  std::size_t nines = 0;
  while (widened && number >= WidenedCount(width, nines)) number -= WidenedCount(width, nines++);
  std::string digits = std::to_string(number);
  const std::size_t digitsWidth = width == 0 ? 0 : width + nines;
  if (digits.size() < digitsWidth) digits.insert(0, digitsWidth - digits.size(), '0');
  return before + std::string(nines, '9') + digits + after;
}

bool PartSet::PlausiblyCut() const {
  if (selected.empty()) return false;
  const std::uint64_t lowest =
      others.empty() ? selected.front() : std::min(selected.front(), others.begin()->first);
  const std::uint64_t highest =
      others.empty() ? selected.back() : std::max(selected.back(), others.rbegin()->first);
  const std::uint64_t start = lowest == 0 ? 0 : 1;
  const std::uint64_t known = selected.size() + others.size();
  const std::uint64_t missing = highest - start + 1 - known;
  if (missing > 9 * known + 9) return false;
  // A number before an extension otherwise counts files, which need not begin at 1.
  return InSplittersPlace() || lowest == start;
}

bool PartSet::InSplittersPlace() const {
  if (after.empty()) return true;
  std::string lead = Lower(before);
  while (!lead.empty() && !IsDigit(lead.back()) && !(lead.back() >= 'a' && lead.back() <= 'z')) {
    lead.pop_back();
  }
  return lead.ends_with("part");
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
  FindNumbering(set, DigitsOfNames(*pattern, parts, known));
  for (const std::string_view part : parts) {
    const std::optional<std::uint64_t> number =
        PartNumber(pattern->DigitsIn(part), set.width, set.widened);
    if (!number) return std::nullopt;
    set.selected.push_back(*number);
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
