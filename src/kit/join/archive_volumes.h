#pragma once

#include <cstddef>
#include <span>
#include <string>

#include "selection_analysis.h"

namespace kit {

// How many first bytes of a volume tell whether its archive was cut into volumes.
inline constexpr std::size_t kVolumeBytes = 32;

// Whether the first bytes of a volume are those of an archive of that kind ("zip", "RAR") cut
// into volumes: zip's mark of a split archive, which begins its first volume; a RAR archive whose
// main header says that it is a volume, as each of its volumes does.
bool BeginsAsVolume(const char* archive, std::span<const std::byte> firstBytes);

// The volume whose first bytes tell: zip's first numbered one, which alone begins with the mark;
// RAR's first one selected.
std::string VolumeToLookAt(const PartSet& set);

// The question a join of an archive's volumes asks, in one paragraph as a screen reader reads a
// box: what of the set is missing or taken in, what the selected files are, and what to do
// instead.
std::string VolumesQuestion(const SelectionAnalysis& analysis);

}  // namespace kit
