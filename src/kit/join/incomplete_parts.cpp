/*
 * Finds the gaps in a numbered set of parts and words them for the user. FindIncompleteParts
 * counts every gap by arithmetic but collects only the few names that are shown;
 * IncompletePartsText turns names and counts into sentences, and IncompletePartsQuestion adds the
 * question to them.
 */
#include "incomplete_parts.h"

#include <algorithm>

namespace kit {

namespace {

// "a, b, c, d, e and 7 more"
std::string FewNames(const std::vector<std::string>& names, std::uint64_t count) {
  std::string text;
  for (std::size_t index = 0; index < names.size() && index < kNamesShown; ++index) {
    if (index > 0) text += ", ";
    text += names[index];
  }
  // The count may be larger than the list of names, which can itself have been cut short: 12
  // missing with 5 names ends in "and 7 more".
  const std::uint64_t shown = std::min<std::uint64_t>(names.size(), kNamesShown);
  if (count > shown) text += " and " + std::to_string(count - shown) + " more";
  return text;
}

}  // namespace

IncompleteParts FindIncompleteParts(const PartSet& set) {
  // The checksum lists are taken over first, so they are reported even for a set that is not
  // plausibly cut.
  IncompleteParts parts{.checksumLists = set.checksumLists};
  if (!set.PlausiblyCut()) return parts;
  const std::uint64_t first = set.FirstPlace();
  std::uint64_t last = set.selected.empty() ? first : set.selected.back();
  if (!set.others.empty()) last = std::max(last, set.others.rbegin()->first);
  const auto inRange = static_cast<std::uint64_t>(
      std::count_if(set.selected.begin(), set.selected.end(),
                    [&](std::uint64_t place) { return place >= first && place <= last; }));
  // With places 1 to 6 and parts 1, 2 and 4 selected, 6 - 1 + 1 - 3 leaves 3 missing.
  parts.missingCount = last - first + 1 - inRange;
  const bool namedMissing = set.named && !set.named->selected;
  // An archive's volume named apart is named where it stands: RAR's first, zip's last.
  const bool namedFirst = namedMissing && set.Naming().namedFirst;
  if (namedFirst) parts.missing.push_back(set.named->name);
  // The numbers may run to millions: only the names shown are made.
  auto selectedPart = std::lower_bound(set.selected.begin(), set.selected.end(), first);
  // Walks the places and the selected parts side by side, which relies on the selected places
  // being in ascending order.
  for (std::uint64_t place = first; place <= last && parts.missing.size() < kNamesShown; ++place) {
    if (selectedPart != set.selected.end() && *selectedPart == place) {
      ++selectedPart;
      continue;
    }
    parts.missing.push_back(set.NameOf(place));
  }
  if (namedMissing && !namedFirst && parts.missing.size() < kNamesShown) {
    parts.missing.push_back(set.named->name);
  }
  // Counted even where the name found no room among those shown, so that "more" includes it.
  if (namedMissing) ++parts.missingCount;
  return parts;
}

std::string IncompletePartsText(const IncompleteParts& parts) {
  std::string text;
  if (parts.missingCount == 1) text += "Missing part: ";
  if (parts.missingCount > 1) text += "Missing parts: ";
  if (parts.missingCount > 0) text += FewNames(parts.missing, parts.missingCount) + ". ";
  if (parts.checksumLists.size() == 1) text += "Checksum file selected as a part: ";
  if (parts.checksumLists.size() > 1) text += "Checksum files selected as parts: ";
  if (!parts.checksumLists.empty()) {
    text += FewNames(parts.checksumLists, parts.checksumLists.size()) + ". ";
  }
  // Each sentence ends in a space, so the question can follow directly.
  return text;
}

std::string IncompletePartsQuestion(const IncompleteParts& parts) {
  return IncompletePartsText(parts) + "Join anyway?";
}

}  // namespace kit
