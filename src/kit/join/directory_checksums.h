#pragma once

#include <string>
#include <vector>

#include "checksum_list.h"
#include "kit/files/file_system.h"

namespace kit {

// A checksum list found among a directory's files, as read; one that could not be read, or is
// larger than any list of parts, says so.
struct DirectoryChecksumList {
  std::string name;
  ChecksumList list;
  bool read = false;
};

// The checksum lists among the names of a directory's files, by their names, each read whole.
std::vector<DirectoryChecksumList> ReadDirectoryChecksums(FileSystem& system,
                                                          const std::string& directory,
                                                          const std::vector<std::string>& names);

}  // namespace kit
