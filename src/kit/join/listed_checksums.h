#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "directory_checksums.h"
#include "kit/files/file_system.h"
#include "run_selection.h"

namespace kit {

// The checksum lists among the files a window lists, read once for each reading of its listing:
// a change of selection in the same listing reads none of them again. A run reads them anew
// (JoinRun), so that what it checks is what the lists say then.
class ListedChecksums {
 public:
  // The lists of the selection's directory, for the reading of its listing with that number.
  const std::vector<DirectoryChecksumList>& Of(FileSystem& system, const RunSelection& selection,
                                               std::uint64_t reading);

 private:
  std::optional<std::uint64_t> reading_;
  std::vector<DirectoryChecksumList> lists_;
};

}  // namespace kit
