#pragma once

#include <optional>
#include <string>
#include <vector>

#include "directory_checksums.h"
#include "part_set.h"

namespace kit {

// The name of the file that a set's parts were cut from, as a joined file would take it back:
// the ".crc" a file manager wrote beside the parts ("name.crc" beside "name.001") names it by
// its "filename="; an archive's volumes name the archive by the volume named apart
// ("archive.zip"); else it is the parts' name without the run and the word that led it ("clip" of
// "clip.part7", "video.mkv" of "video.mkv.007" and of "video.mkv.ab", "name.rar" of
// "name.part07.rar"). Nothing where no name is left, or for split's letters after its own "x".
std::optional<std::string> PartSetName(const PartSet& set,
                                       const std::vector<DirectoryChecksumList>& lists);

}  // namespace kit
