/*
 * Turns one part's name into guesses at how its whole set is named, and tests other names against
 * a guess. PatternsOf cuts a name, by a scheme's row in the table, into the text before and after
 * the run; RunIn and IsNamedVolume then hold other names against that pattern. FindPartSet keeps
 * the first pattern that reads, so the order of rows and patterns decides between readings. The
 * text before the run includes the scheme's lead, in the name's own letter case.
 */
#include "naming_schemes.h"

#include <algorithm>
#include <array>

#include "kit/text/ascii_text.h"

namespace kit {

namespace {

using namespace std::string_view_literals;

// The one table of schemes, in the order a selection is read by them: an archive's volumes before
// the plain numbers their names also hold, numbers before letters.
constexpr std::array<NamingScheme, 5> kSchemes{{
    {.scheme = Scheme::ZipVolumes,
     .run = RunKind::Digits,
     .lead = ".z"sv,
     .trail = ""sv,
     .namedVolume = ".zip"sv,
     .namedFirst = false,
     .firstPlace = 1,
     .archive = "zip"},
    {.scheme = Scheme::OldRarVolumes,
     .run = RunKind::RarLetter,
     .lead = "."sv,
     .trail = ""sv,
     .namedVolume = ".rar"sv,
     .namedFirst = true,
     .firstPlace = 0,
     .archive = "RAR"},
    {.scheme = Scheme::RarVolumes,
     .run = RunKind::Digits,
     .lead = "part"sv,
     .trail = ".rar"sv,
     .archive = "RAR"},
    {.scheme = Scheme::Numbers, .run = RunKind::Digits},
    {.scheme = Scheme::Letters, .run = RunKind::Letters, .trail = ""sv, .firstPlace = 0},
}};

// Takes capitals too, unlike the scan in LetterPatterns, which stops at one: in "Xaa" the "X" ends
// the prefix but is no separator.
bool IsLetter(char character) {
  const char lower = LowerLetter(character);
  return lower >= 'a' && lower <= 'z';
}

// Only the name is lowered, so the table's lead and trail must be in lower case. An empty trail
// means that the run ends the name, an absent one accepts any text.
bool Fits(const NamingScheme& naming, std::string_view before, std::string_view after) {
  return Lower(before).ends_with(naming.lead) && (!naming.trail || Lower(after) == *naming.trail);
}

// Each run of digits, the last first.
std::vector<NamePattern> DigitPatterns(const NamingScheme& naming, std::string_view name) {
  std::vector<NamePattern> patterns;
  std::size_t end = name.size();
  while (end > 0) {
    while (end > 0 && !IsDigit(name[end - 1])) --end;
    std::size_t start = end;
    while (start > 0 && IsDigit(name[start - 1])) --start;
    if (start == end) break;
    const std::string_view before = name.substr(0, start);
    const std::string_view after = name.substr(end);
    // "show2.part10.rar" is cut at "10" and then at "2"; for RarVolumes only the first fits, since
    // "show" does not end with "part".
    if (Fits(naming, before, after)) patterns.push_back({std::string(before), std::string(after)});
    end = start;
  }
  return patterns;
}

// split writes its letters last, after the prefix it was given: "x" unless told, mostly a name
// and a separator ("clip.mkv."). Where the prefix ends in a letter, the default width of two
// letters tells where they begin.
std::vector<NamePattern> LetterPatterns(std::string_view name) {
  std::size_t start = name.size();
  while (start > 0 && name[start - 1] >= 'a' && name[start - 1] <= 'z') --start;
  std::vector<NamePattern> patterns;
  // Starts at 1 so that a part keeps some prefix: "xab" is letters throughout, yet gives "x".
  for (std::size_t prefix = std::max<std::size_t>(start, 1); prefix < name.size(); ++prefix) {
    const std::string_view before = name.substr(0, prefix);
    if (before == "x" || !IsLetter(before.back())) patterns.push_back({std::string(before), ""});
  }
  // Both last characters must be lower-case letters with a prefix before them: "dataab" gives
  // "data", which the loop above passes over.
  if (name.size() >= 3 && name.size() - 2 >= start) {
    NamePattern split{std::string(name.substr(0, name.size() - 2)), ""};
    if (std::find(patterns.begin(), patterns.end(), split) == patterns.end()) {
      patterns.push_back(std::move(split));
    }
  }
  return patterns;
}

// The text of a volume name that an archive's other names share.
std::string_view BaseOf(const NamingScheme& naming, const NamePattern& pattern) {
  // Needs a pattern whose text before the run ends with the lead, as PatternsOf makes them; with a
  // shorter text the subtraction would wrap.
  return std::string_view(pattern.before).substr(0, pattern.before.size() - naming.lead.size());
}

}  // namespace

std::span<const NamingScheme> NamingSchemes() {
  return kSchemes;
}

const NamingScheme& NamingOf(Scheme scheme) {
  // Each Scheme needs its row, because the result is dereferenced without a check for the end.
  return *std::find_if(kSchemes.begin(), kSchemes.end(),
                       [&](const NamingScheme& naming) { return naming.scheme == scheme; });
}

std::vector<NamePattern> PatternsOf(const NamingScheme& naming, std::string_view name) {
  std::vector<NamePattern> patterns;
  if (!naming.namedVolume.empty() && name.size() > naming.namedVolume.size() &&
      Lower(name).ends_with(naming.namedVolume)) {
    const std::size_t base = name.size() - naming.namedVolume.size();
    // Relies on the named volume starting with the lead: "Clip.ZIP" gives "Clip.Z", the same text
    // that stands before the run in "Clip.Z01".
    patterns.push_back({std::string(name.substr(0, base + naming.lead.size())), ""});
  }
  if (naming.run == RunKind::Letters) return LetterPatterns(name);
  if (naming.run == RunKind::RarLetter) {
    const std::size_t before = name.size() < 3 ? 0 : name.size() - 3;
    if (before > 0 && IsRunOf(naming.run, name.substr(before)) &&
        Fits(naming, name.substr(0, before), "")) {
      patterns.push_back({std::string(name.substr(0, before)), ""});
    }
    return patterns;
  }
  for (NamePattern& pattern : DigitPatterns(naming, name)) patterns.push_back(std::move(pattern));
  return patterns;
}

std::string_view RunIn(const NamingScheme& naming, const NamePattern& pattern,
                       std::string_view name) {
  const std::size_t around = pattern.before.size() + pattern.after.size();
  // The size test keeps the two texts from overlapping in the name and the length below above
  // zero: "chunk_00.bin" leaves 12 - 10 = 2 characters, "00".
  if (name.size() <= around || !name.starts_with(pattern.before) ||
      !name.ends_with(pattern.after)) {
    return {};
  }
  const std::string_view run = name.substr(pattern.before.size(), name.size() - around);
  return IsRunOf(naming.run, run) ? run : std::string_view();
}

bool IsNamedVolume(const NamingScheme& naming, const NamePattern& pattern, std::string_view name) {
  if (naming.namedVolume.empty()) return false;
  const std::string_view base = BaseOf(naming, pattern);
  return name.size() == base.size() + naming.namedVolume.size() && name.starts_with(base) &&
         Lower(name.substr(base.size())) == naming.namedVolume;
}

std::string NamedVolumeOf(const NamingScheme& naming, const NamePattern& pattern) {
  return std::string(BaseOf(naming, pattern)) + std::string(naming.namedVolume);
}

}  // namespace kit
