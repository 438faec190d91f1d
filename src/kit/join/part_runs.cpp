#include "part_runs.h"

#include <algorithm>
#include <charconv>

#include "kit/text/ascii_text.h"

namespace kit {

namespace {

// A run of more digits writes no part's number that a count could hold: a date and time, a
// hash, an identifier. Letters count faster: twelve of them already number more parts than any
// file was ever cut into.
constexpr std::size_t kLongestDigits = 18;
constexpr std::size_t kLongestLetters = 12;

// The characters of a kind of run, as split counts in them: from the first to the last, which
// split writes before the widened names.
struct Alphabet {
  char first;
  std::uint64_t size;
  char Last() const { return static_cast<char>(first + size - 1); }
};

constexpr Alphabet kDigits{'0', 10};
constexpr Alphabet kLetters{'a', 26};

bool IsLowerLetter(char character) {
  return character >= 'a' && character <= 'z';
}

std::uint64_t PowerOf(std::uint64_t base, std::size_t exponent) {
  std::uint64_t power = 1;
  while (exponent-- > 0) power *= base;
  return power;
}

// How many names split writes with so many leading last characters, for a width: the character
// after them runs from the first to the one before the last.
std::uint64_t WidenedCount(const Alphabet& alphabet, std::size_t width, std::size_t leading) {
  return (alphabet.size - 1) * PowerOf(alphabet.size, width + leading - 1);
}

// The leading last characters of a run that split widened from a width, if it is such a run: as
// many of them as the run is wider by twice that, then another character.
std::optional<std::size_t> WidenedLeading(const Alphabet& alphabet, std::string_view run,
                                          std::size_t width) {
  if (width == 0 || run.size() <= width || (run.size() - width) % 2 != 0) return std::nullopt;
  const std::size_t leading = (run.size() - width) / 2;
  if (run.find_first_not_of(alphabet.Last()) != leading) return std::nullopt;
  return leading;
}

std::optional<std::uint64_t> ValueOf(const Alphabet& alphabet, std::string_view run) {
  const std::size_t longest = alphabet.size == kDigits.size ? kLongestDigits : kLongestLetters;
  if (run.empty() || run.size() > longest) return std::nullopt;
  std::uint64_t value = 0;
  for (const char character : run) value = value * alphabet.size + (character - alphabet.first);
  return value;
}

std::string WrittenIn(const Alphabet& alphabet, std::uint64_t value, std::size_t width) {
  std::string run;
  do {
    run.insert(run.begin(), static_cast<char>(alphabet.first + value % alphabet.size));
    value /= alphabet.size;
  } while (value > 0);
  if (run.size() < width) run.insert(0, width - run.size(), alphabet.first);
  return run;
}

std::optional<std::uint64_t> WidenedPlace(const Alphabet& alphabet, std::string_view run,
                                          std::size_t width, std::size_t leading) {
  const std::optional<std::uint64_t> rest = ValueOf(alphabet, run.substr(leading));
  if (!rest) return std::nullopt;
  std::uint64_t place = *rest;
  for (std::size_t before = 0; before < leading; ++before) {
    place += WidenedCount(alphabet, width, before);
  }
  return place;
}

// Digits that split did not widen are their number, padded or not.
std::optional<std::uint64_t> DigitsPlace(std::string_view run, const RunNumbering& numbering) {
  if (numbering.widened) {
    if (const auto leading = WidenedLeading(kDigits, run, numbering.width)) {
      return WidenedPlace(kDigits, run, numbering.width, *leading);
    }
  }
  return ValueOf(kDigits, run);
}

// Letters are always written to their width.
std::optional<std::uint64_t> LettersPlace(std::string_view run, const RunNumbering& numbering) {
  if (run.size() == numbering.width) return ValueOf(kLetters, run);
  if (!numbering.widened) return std::nullopt;
  const auto leading = WidenedLeading(kLetters, run, numbering.width);
  if (!leading) return std::nullopt;
  return WidenedPlace(kLetters, run, numbering.width, *leading);
}

// "r00" is place 0, "r99" place 99, "s00" place 100.
std::optional<std::uint64_t> RarLetterPlace(std::string_view run) {
  if (!IsRunOf(RunKind::RarLetter, run)) return std::nullopt;
  const auto hundreds = static_cast<std::uint64_t>(LowerLetter(run[0]) - 'r');
  return hundreds * 100 + static_cast<std::uint64_t>((run[1] - '0') * 10 + (run[2] - '0'));
}

std::string WidenedRun(const Alphabet& alphabet, std::uint64_t place, std::size_t width,
                       bool widened, bool padded) {
  std::size_t leading = 0;
  while (widened && place >= WidenedCount(alphabet, width, leading)) {
    place -= WidenedCount(alphabet, width, leading++);
  }
  const std::size_t runWidth = padded ? width + leading : 0;
  return std::string(leading, alphabet.Last()) + WrittenIn(alphabet, place, runWidth);
}

}  // namespace

bool IsRunOf(RunKind kind, std::string_view run) {
  switch (kind) {
    case RunKind::Digits:
      return !run.empty() && std::all_of(run.begin(), run.end(), IsDigit);
    case RunKind::Letters:
      return !run.empty() && std::all_of(run.begin(), run.end(), IsLowerLetter);
    case RunKind::RarLetter:
      return run.size() == 3 && LowerLetter(run[0]) >= 'r' && LowerLetter(run[0]) <= 'z' &&
             IsDigit(run[1]) && IsDigit(run[2]);
  }
  return false;
}

RunNumbering NumberingOf(RunKind kind, const std::vector<std::string_view>& runs) {
  RunNumbering numbering{.kind = kind};
  if (kind == RunKind::Digits) {
    for (const std::string_view run : runs) {
      if (run.size() > 1 && run.front() == '0')
        numbering.width = std::max(numbering.width, run.size());
    }
  } else if (kind == RunKind::Letters && !runs.empty()) {
    numbering.width = std::min_element(runs.begin(), runs.end(), [](auto left, auto right) {
                        return left.size() < right.size();
                      })->size();
  }
  if (kind == RunKind::RarLetter) return numbering;
  const Alphabet& alphabet = kind == RunKind::Digits ? kDigits : kLetters;
  numbering.widened = std::any_of(runs.begin(), runs.end(), [&](std::string_view run) {
    return WidenedLeading(alphabet, run, numbering.width).has_value();
  });
  return numbering;
}

std::optional<std::uint64_t> PlaceOfRun(std::string_view run, const RunNumbering& numbering) {
  if (!IsRunOf(numbering.kind, run)) return std::nullopt;
  switch (numbering.kind) {
    case RunKind::Digits:
      return DigitsPlace(run, numbering);
    case RunKind::Letters:
      return LettersPlace(run, numbering);
    case RunKind::RarLetter:
      return RarLetterPlace(run);
  }
  return std::nullopt;
}

std::string RunAt(std::uint64_t place, const RunNumbering& numbering) {
  switch (numbering.kind) {
    case RunKind::Digits:
      return WidenedRun(kDigits, place, numbering.width, numbering.widened, numbering.width > 0);
    case RunKind::Letters:
      return WidenedRun(kLetters, place, numbering.width, numbering.widened, true);
    case RunKind::RarLetter:
      return static_cast<char>('r' + place / 100) + WrittenIn(kDigits, place % 100, 2);
  }
  return {};
}

}  // namespace kit
