#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "part_set.h"

namespace kit {

// How many names a box gives of a longer list before it says how many more there are.
inline constexpr std::size_t kNamesShown = 5;

// What a join of a numbered set would leave out that belongs in it, or take in that does not.
struct IncompleteParts {
  // The first of the parts that are not selected, in the order of their numbers, and how many
  // there are in all.
  std::vector<std::string> missing;
  std::uint64_t missingCount = 0;
  // Checksum lists among the selected names, as the list shows them.
  std::vector<std::string> checksumLists;

  bool Any() const { return missingCount > 0 || !checksumLists.empty(); }
};

// A set begins at its first place (PartSet::FirstPlace) and ends at its highest known part: every
// place between that is not selected is missing, whether or not a file has it, and so is an
// archive's volume named apart that is not selected; none is, where the set is not plausibly cut
// (PartSet::PlausiblyCut). The selected names that are checksum lists are taken in.
IncompleteParts FindIncompleteParts(const PartSet& set);

// The sentences that begin a question about them: the missing parts and the checksum lists taken
// in, a few names of each and then how many more; empty where there are none.
std::string IncompletePartsText(const IncompleteParts& parts);
// The question a join asks about them: those sentences, and whether to join all the same. It is one
// paragraph: Orca reads a box's text of several lines not at all.
std::string IncompletePartsQuestion(const IncompleteParts& parts);

}  // namespace kit
