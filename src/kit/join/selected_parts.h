#pragma once

#include <optional>
#include <string>
#include <vector>

#include "directory_checksums.h"
#include "kit/files/file_system.h"
#include "part_set.h"

namespace kit {

// The files of a directory as the window lists them, and which of them are selected.
struct RunSelection {
  std::string directory;
  std::vector<std::string> names;
  std::vector<bool> selected;

  std::vector<std::string> SelectedNames() const;
};

// The selection as one numbered set, with the checksum lists beside it that tell what else of
// the set is known; no set where nothing is selected or the selection is none.
struct SelectedParts {
  std::vector<DirectoryChecksumList> lists;
  std::optional<PartSet> set;
};

// Reads the checksum lists among the listed names, where anything is selected.
SelectedParts FindSelectedParts(FileSystem& system, const RunSelection& selection);

}  // namespace kit
