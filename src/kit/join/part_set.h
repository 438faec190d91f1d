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
  // The numbers of the selected parts, in ascending order.
  std::vector<std::uint64_t> selected;
  // The other parts that are known: named in the directory or in a checksum list there, by
  // number, as they are named there.
  std::map<std::uint64_t, std::string> others;
  // The selected names that are checksum lists, which no part is.
  std::vector<std::string> checksumLists;

  // The name of a part: as it was found, or as its set writes it.
  std::string NameOf(std::uint64_t number) const;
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
