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
  const std::uint64_t shown = std::min<std::uint64_t>(names.size(), kNamesShown);
  if (count > shown) text += " and " + std::to_string(count - shown) + " more";
  return text;
}

}  // namespace

IncompleteParts FindIncompleteParts(const PartSet& set) {
  IncompleteParts parts{.checksumLists = set.checksumLists};
  if (!set.PlausiblyCut()) return parts;
  const bool zeroKnown =
      set.selected.front() == 0 || (!set.others.empty() && set.others.begin()->first == 0);
  const std::uint64_t first = zeroKnown ? 0 : 1;
  std::uint64_t last = set.selected.back();
  if (!set.others.empty()) last = std::max(last, set.others.rbegin()->first);
  parts.missingCount = last - first + 1 - set.selected.size();
  // The numbers may run to millions: only the names shown are made.
  auto selectedPart = set.selected.begin();
  for (std::uint64_t number = first; number <= last && parts.missing.size() < kNamesShown;
       ++number) {
    if (selectedPart != set.selected.end() && *selectedPart == number) {
      ++selectedPart;
      continue;
    }
    parts.missing.push_back(set.NameOf(number));
  }
  return parts;
}

std::string IncompletePartsQuestion(const IncompleteParts& parts) {
  std::string text;
  if (parts.missingCount == 1) text += "Missing part: ";
  if (parts.missingCount > 1) text += "Missing parts: ";
  if (parts.missingCount > 0) text += FewNames(parts.missing, parts.missingCount) + ". ";
  if (parts.checksumLists.size() == 1) text += "Checksum file selected as a part: ";
  if (parts.checksumLists.size() > 1) text += "Checksum files selected as parts: ";
  if (!parts.checksumLists.empty()) {
    text += FewNames(parts.checksumLists, parts.checksumLists.size()) + ". ";
  }
  return text + "Join anyway?";
}

}  // namespace kit
