/*
 * Turns a selection into a numbered set, reading the directory's checksum lists only when a name
 * is selected.
 */
#include "selected_parts.h"

namespace kit {

std::vector<std::string> RunSelection::SelectedNames() const {
  std::vector<std::string> chosen;
  for (std::size_t index = 0; index < names.size() && index < selected.size(); ++index) {
    if (selected[index]) chosen.push_back(names[index]);
  }
  return chosen;
}

SelectedParts FindSelectedParts(FileSystem& system, const RunSelection& selection) {
  const std::vector<std::string> chosen = selection.SelectedNames();
  if (chosen.empty()) return {};
  SelectedParts parts{.lists =
                          ReadDirectoryChecksums(system, selection.directory, selection.names)};
  // Needs the lists already read, as the names in them help decide what the set is.
  parts.set = FindPartSet(chosen, selection.names, parts.lists);
  return parts;
}

}  // namespace kit
