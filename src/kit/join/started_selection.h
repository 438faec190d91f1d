#pragma once

#include <string>
#include <vector>

#include "directory_checksums.h"

namespace kit {

// The files of a directory that one file, started on alone, stands for: as an archiver or a file
// manager opens a set from any of its volumes.
// - A part of a set whose run stands where the tools write it, plausibly cut: every part of the
//   set that the directory holds, from the first to the last.
// - A checksum list: the files it names that the directory holds, and for a file it names that is
//   not there, the parts there that were cut from it ("debian.iso" beside "debian.iso.001" ...).
//   Never the list itself: nothing, where it names nothing there.
// - Any other file: itself.
std::vector<std::string> FilesStartedOn(const std::string& name,
                                        const std::vector<std::string>& directory,
                                        const std::vector<DirectoryChecksumList>& lists);

}  // namespace kit
