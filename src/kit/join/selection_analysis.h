#pragma once

#include <optional>
#include <string>
#include <vector>

#include "directory_checksums.h"
#include "incomplete_parts.h"
#include "kit/files/file_system.h"
#include "part_set.h"
#include "run_selection.h"

namespace kit {

// What a selection of a directory's files is, as every rule about sets reads it: the question
// before a join, the name proposed for the new file, the start on one file, and the run.
struct SelectionAnalysis {
  // The selection as one set of parts, in its scheme; every part known of it, in its order, is
  // PartSet::Members.
  std::optional<PartSet> set;
  // Whether the set is plausibly one that a splitter wrote, not numbered files of another kind.
  bool plausiblyCut = false;
  // What of the set the selection leaves out, and the checksum lists it takes in.
  IncompleteParts incomplete;
  // What the parts are the volumes of, by their names ("zip", "RAR"); nullptr where they are the
  // pieces of one file, or no set.
  const char* archive = nullptr;
  // The file the set was cut from, or the archive its volumes hold.
  std::optional<std::string> setName;
  // The volume an archiver opens the set's archive by: zip's "name.zip", RAR's first.
  std::optional<std::string> volumeToOpen;
  // The name proposed for the new file: the set's, where joining makes that file again, not
  // where the parts are an archive's volumes or each a whole file of a kind (by their extension).
  std::optional<std::string> proposedName;
};

// Reads the selected names as a set, among the directory's names and what its checksum lists
// (read once, by the caller) say.
SelectionAnalysis AnalyseSelection(const std::vector<std::string>& selected,
                                   const std::vector<std::string>& directory,
                                   const std::vector<DirectoryChecksumList>& lists);

// The name proposed for the new file of a selection, unless a file of the directory has it:
// nothing is replaced that the user did not name.
std::optional<std::string> NameToPropose(FileSystem& system, const RunSelection& selection,
                                         const std::vector<DirectoryChecksumList>& lists);

}  // namespace kit
