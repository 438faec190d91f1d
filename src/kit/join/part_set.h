#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "directory_checksums.h"
#include "naming_schemes.h"

namespace kit {

// Parts as the tools that cut them name them (NamingSchemes): the same name around one run that
// numbers them ("clip.part7", "video.mkv.007", "xab", "archive.z02"), each part's place in the
// set written in that run.
struct PartSet {
  Scheme scheme = Scheme::Numbers;
  std::string before;  // the text before the run
  std::string after;   // and after it
  // The digits of a number written with leading zeros ("007"), so that a part that is not there
  // is named as its neighbours are, 0 where the numbers have none; the letters of the narrowest
  // names.
  std::size_t width = 0;
  // Whether split widened the runs where they ran out (RunNumbering), so that the places are
  // those of split's order (x9000 is part 90).
  bool widened = false;
  // The places of the selected parts, in ascending order.
  std::vector<std::uint64_t> selected;
  // The other parts that are known: named in the directory or in a checksum list there, by
  // place, as they are named there.
  std::map<std::uint64_t, std::string> others;
  // The volume an archive names apart from its numbered ones (zip's "name.zip", RAR's
  // "name.rar"), where the set has one: its name, and whether it is selected.
  struct NamedVolume {
    std::string name;
    bool selected = false;
  };
  std::optional<NamedVolume> named;
  // The selected names that are checksum lists, which no part is.
  std::vector<std::string> checksumLists;

  const NamingScheme& Naming() const { return NamingOf(scheme); }
  RunNumbering Numbering() const { return {Naming().run, width, widened}; }
  // The name of a part: as it was found, or as its set writes it.
  std::string NameOf(std::uint64_t place) const;
  // The place of the set's first part.
  std::uint64_t FirstPlace() const;
  // The names of every part known, selected or not, in the set's order.
  std::vector<std::string> Members() const;
  // Whether the parts that are not there are plausibly parts a splitter wrote and the user left
  // out, rather than numbers that count something else: photos, tracks or a camera's chapters
  // that never were one file. Far more numbers missing than known (a year, a photo's number), or
  // a number before a file type's extension ("track05.mp3", not "name.part05.rar") with the
  // numbers before it missing, are not.
  bool PlausiblyCut() const;
  // Whether the run stands where the tools write it: last ("video.mkv.001", "x00", "xab"), after
  // "part" ("name.part07.rar"), before the fixed suffix split adds from a first part numbered 0
  // ("chunk_00.bin"), or in an archive's volumes.
  bool InSplittersPlace() const;
};

// The selected names as parts of one set, if they are: every selected name that is not one of
// the directory's checksum lists is named in one scheme around one run, with no place twice. A
// name alone is a part only where the directory or a checksum list names another part of its set,
// so that a numbered photo alone is no set. The directory's names (selected or not) and the names
// its checksum lists speak of tell what else is known of the set.
std::optional<PartSet> FindPartSet(const std::vector<std::string>& selected,
                                   const std::vector<std::string>& directory,
                                   const std::vector<DirectoryChecksumList>& lists);

}  // namespace kit
