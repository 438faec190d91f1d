#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kit {

// What changes from one part's name to the next: the run of characters that numbers it.
enum class RunKind {
  Digits,     // "007", "12": split -d, ".001", "part7"
  Letters,    // "aa", "ab" ... "yz": split's default
  RarLetter,  // "r00" ... "r99", "s00" ...: RAR's volumes after its ".rar"
};

// How a set writes its runs. split pads its digits and letters to a width and, where they run
// out, widens them so that its names still sort in order: x00 ... x89, then x9000 ... x9899, then
// x990000 ...; xaa ... xyz, then xzaaa ... xzyzz, then xzzaaaaa ... With widening, a run's place
// is its place in that order (x9000 is part 90, xzaaa part 650).
struct RunNumbering {
  RunKind kind = RunKind::Digits;
  // Digits: the width of numbers written with leading zeros ("007"), 0 where they have none.
  // Letters: how many there are in the narrowest names.
  std::size_t width = 0;
  bool widened = false;
};

// Whether a run is written in its kind's characters alone.
bool IsRunOf(RunKind kind, std::string_view run);
// How a set writes its runs, from the runs of every name known of it.
RunNumbering NumberingOf(RunKind kind, const std::vector<std::string_view>& runs);
// The place of a run in its set, or nothing where the set writes no such run.
std::optional<std::uint64_t> PlaceOfRun(std::string_view run, const RunNumbering& numbering);
// The run that a set writes for a place.
std::string RunAt(std::uint64_t place, const RunNumbering& numbering);

}  // namespace kit
