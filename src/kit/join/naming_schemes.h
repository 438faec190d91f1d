#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "part_runs.h"

namespace kit {

// The ways the tools that cut files name the parts they write.
enum class Scheme {
  ZipVolumes,     // zip -s: name.z01, name.z02 ..., then name.zip last
  OldRarVolumes,  // RAR's older names: name.rar first, then name.r00 ... name.r99, name.s00 ...
  RarVolumes,     // RAR: name.part1.rar, name.part2.rar ...
  Numbers,        // a name around one run of digits: split -d (x00), --additional-suffix
                  // (chunk_00.bin), 7z and file managers (name.001), downloads (name.part7)
  Letters,        // split's default: a prefix and letters, xaa ... xyz, then xzaaa ...
};

// One row of the table of schemes: where the run that numbers the parts stands in their names,
// and what else a set of that scheme holds. The table lists them in the order a selection is
// read: the first scheme whose names fit it is its scheme. A new scheme is a new row, with its
// case in the tests of sets as the tools write them.
struct NamingScheme {
  Scheme scheme;
  RunKind run;
  // What the text before the run ends with, in lower case; empty: anything.
  std::string_view lead;
  // The text after the run, in lower case; none: anything.
  std::optional<std::string_view> trail;
  // The one volume an archive names apart from its numbered ones, which takes the place of the
  // lead and the run: zip's ".zip", its last; RAR's ".rar", its first. Empty: none.
  std::string_view namedVolume;
  bool namedFirst = false;
  // The place of a set's first part; none: 0 where a part numbered 0 is known, else 1.
  std::optional<std::uint64_t> firstPlace;
  // What the parts are the volumes of ("zip", "RAR"), where joined byte for byte they make no
  // file; nullptr where they are the pieces of one file.
  const char* archive = nullptr;
};

std::span<const NamingScheme> NamingSchemes();
const NamingScheme& NamingOf(Scheme scheme);

// Where the run stands in the names of one set: the text before and after it.
struct NamePattern {
  std::string before;
  std::string after;
  bool operator==(const NamePattern&) const = default;
};

// The ways a name may be a part's in a scheme, the likeliest first: for digits, each run of them
// from the last (splitters put the number last); for letters, the prefix that ends where the
// letters begin after a separator, or split's own "x", then the one before the last two letters
// (split's default width); for an archive, its volumes.
std::vector<NamePattern> PatternsOf(const NamingScheme& naming, std::string_view name);
// The run of a part's name in its set, or empty where the name is none of the set's runs.
std::string_view RunIn(const NamingScheme& naming, const NamePattern& pattern,
                       std::string_view name);
// Whether a name is the volume the set's archive names apart ("name.zip"), in any letter case.
bool IsNamedVolume(const NamingScheme& naming, const NamePattern& pattern, std::string_view name);
// The name of that volume, as the set's other names write it.
std::string NamedVolumeOf(const NamingScheme& naming, const NamePattern& pattern);

}  // namespace kit
