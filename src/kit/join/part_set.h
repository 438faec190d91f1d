#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "directory_checksums.h"

namespace kit {

// Parts as splitters number them: the same name around one run of digits ("clip.part7",
// "video.mkv.007", "name.part07.rar"), each part's number written in that run.
struct PartSet {
  std::string before;  // the text before the number
  std::string after;   // and after it
  // The digits of a number written with leading zeros ("007"), so that a part that is not there
  // is named as its neighbours are; 0 where the numbers have none.
  std::size_t width = 0;
  // split's numbers run out at 89 (for two digits) and go on widened, so that they still sort
  // after: 9000 to 9899, then 990000 to 998999, and so on. Where the set's names go on so, its
  // numbers are the parts' places in that order (x9000 is part 90).
  bool widened = false;
  // The numbers of the selected parts, in ascending order.
  std::vector<std::uint64_t> selected;
  // The other parts that are known: named in the directory or in a checksum list there, by
  // number, as they are named there.
  std::map<std::uint64_t, std::string> others;
  // The selected names that are checksum lists, which no part is.
  std::vector<std::string> checksumLists;

  // The name of a part: as it was found, or as its set writes it.
  std::string NameOf(std::uint64_t number) const;
  // Whether the parts that are not there are plausibly parts a splitter wrote and the user left
  // out, rather than numbers that count something else: photos, tracks or a camera's chapters
  // that never were one file. Far more numbers missing than known (a year, a photo's number), or
  // a number before a file type's extension ("track05.mp3", not "name.part05.rar") with the
  // numbers before it missing, are not.
  bool PlausiblyCut() const;
  // Whether the number stands where splitters write it: last ("video.mkv.001", "x00"), or after
  // "part" ("name.part07.rar").
  bool InSplittersPlace() const;
};

// The selected names as parts of one numbered set, if they are: every selected name that is not
// one of the directory's checksum lists is the same name around one run of digits, with no
// number twice. A name alone is a part only where the directory or a checksum list names
// another part of its set, so that a numbered photo alone is no set. The directory's names
// (selected or not) and the names its checksum lists speak of tell what else is known of the
// set.
std::optional<PartSet> FindPartSet(const std::vector<std::string>& selected,
                                   const std::vector<std::string>& directory,
                                   const std::vector<DirectoryChecksumList>& lists);

}  // namespace kit
