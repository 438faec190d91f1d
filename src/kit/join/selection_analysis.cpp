/*
 * Works out what a selection is and which name its joined file could take. Everything follows from
 * the set that FindPartSet returns: without one the analysis keeps its defaults, and with an
 * archive it ends at the volume to open. NameToPropose runs the same analysis and then drops a
 * name already in use.
 */
#include "selection_analysis.h"

#include <string_view>

#include "part_set_name.h"
#include "whole_files.h"

namespace kit {

namespace {

// Gives what follows the last dot, so ".tar.gz" gives "gz", and text without a dot gives an empty
// view.
std::string_view LastExtension(std::string_view name) {
  const std::size_t dot = name.rfind('.');
  return dot == std::string_view::npos ? std::string_view() : name.substr(dot + 1);
}

std::optional<std::string> VolumeToOpen(const PartSet& set) {
  if (set.named) return set.named->name;
  return set.NameOf(set.FirstPlace());
}

}  // namespace

SelectionAnalysis AnalyseSelection(const std::vector<std::string>& selected,
                                   const std::vector<std::string>& directory,
                                   const std::vector<DirectoryChecksumList>& lists) {
  SelectionAnalysis analysis;
  analysis.set = FindPartSet(selected, directory, lists);
  if (!analysis.set) return analysis;
  const PartSet& set = *analysis.set;
  analysis.plausiblyCut = set.PlausiblyCut();
  analysis.incomplete = FindIncompleteParts(set);
  analysis.archive = set.Naming().archive;
  analysis.setName = PartSetName(set, lists);
  if (analysis.archive != nullptr) {
    analysis.volumeToOpen = VolumeToOpen(set);
    return analysis;
  }
  // Whole files of a kind ("movie.part2.mp4") joined make no file of that kind to name.
  if (analysis.plausiblyCut && !IsWholeFileExtension(LastExtension(set.after))) {
    analysis.proposedName = analysis.setName;
  }
  return analysis;
}

std::optional<std::string> NameToPropose(FileSystem& system, const RunSelection& selection,
                                         const std::vector<DirectoryChecksumList>& lists) {
  const std::vector<std::string> chosen = selection.SelectedNames();
  if (chosen.empty()) return std::nullopt;
  const std::optional<std::string> proposed =
      AnalyseSelection(chosen, selection.names, lists).proposedName;
  // A name that Identify finds in the directory is taken, so nothing is proposed rather than a
  // variant of it.
  if (!proposed || system.Identify(system.Subdirectory(selection.directory, *proposed))) {
    return std::nullopt;
  }
  return proposed;
}

}  // namespace kit
