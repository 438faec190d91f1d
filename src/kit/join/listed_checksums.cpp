/*
 * Keeps the checksum lists of a directory until the reading number changes.
 */
#include "listed_checksums.h"

namespace kit {

const std::vector<DirectoryChecksumList>& ListedChecksums::Of(FileSystem& system,
                                                              const RunSelection& selection,
                                                              std::uint64_t reading) {
  // An empty reading_ equals no number, so the first call always reads.
  if (reading_ != reading) {
    lists_ = ReadDirectoryChecksums(system, selection.directory, selection.names);
    // Set after the lists, so a reading that raised is tried again.
    reading_ = reading;
  }
  return lists_;
}

}  // namespace kit
