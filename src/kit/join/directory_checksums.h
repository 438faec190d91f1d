#pragma once

#include <string>
#include <vector>

#include "checksum_list.h"
#include "kit/files/file_system.h"

namespace kit {

// A checksum list found among a directory's files, as read; one that could not be read, or is
// larger than any list of parts, says so. Its lines name files of the directory: a line that
// names one by a path (absolute, or relative with a folder, from the list's directory) names it
// by its name there; the lines whose paths reach files elsewhere are only counted.
struct DirectoryChecksumList {
  std::string name;
  ChecksumList list;
  bool read = false;
  int elsewhereLines = 0;
};

// The checksum lists among the names of a directory's files, by their names, each read whole.
std::vector<DirectoryChecksumList> ReadDirectoryChecksums(FileSystem& system,
                                                          const std::string& directory,
                                                          const std::vector<std::string>& names);

}  // namespace kit
