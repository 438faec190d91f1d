#include "started_selection.h"

#include <algorithm>
#include <optional>
#include <string_view>
#include <unordered_set>

#include "selection_analysis.h"

namespace kit {

namespace {

class StartedFiles {
 public:
  StartedFiles(const std::vector<std::string>& directory,
               const std::vector<DirectoryChecksumList>& lists)
      : directory_(directory), lists_(lists), present_(directory.begin(), directory.end()) {}

  bool Holds(const std::string& name) const { return present_.contains(name); }

  // Keeps a file of the directory once.
  void Keep(const std::string& file) {
    if (Holds(file) && std::find(files_.begin(), files_.end(), file) == files_.end()) {
      files_.push_back(file);
    }
  }

  // The parts of a set that the directory holds, where the file is one of them as the tools
  // write them; false where it is not.
  bool KeepSetOf(const std::string& part, const std::optional<std::string>& cutFrom) {
    const SelectionAnalysis analysis = AnalyseSelection({part}, directory_, lists_);
    if (!analysis.set || !analysis.plausiblyCut || !analysis.set->InSplittersPlace()) return false;
    if (cutFrom && analysis.setName != cutFrom) return false;
    for (const std::string& member : analysis.set->Members()) Keep(member);
    return true;
  }

  // For a file a list names that is not there: the parts cut from it.
  void KeepPartsCutFrom(const std::string& whole) {
    for (const std::string& name : directory_) {
      if (name.size() > whole.size() && name.starts_with(whole) && KeepSetOf(name, whole)) return;
    }
  }

  std::vector<std::string> Take() { return std::move(files_); }

 private:
  const std::vector<std::string>& directory_;
  const std::vector<DirectoryChecksumList>& lists_;
  std::unordered_set<std::string_view> present_;
  std::vector<std::string> files_;
};

const DirectoryChecksumList* ListNamed(const std::vector<DirectoryChecksumList>& lists,
                                       const std::string& name) {
  const auto found =
      std::find_if(lists.begin(), lists.end(),
                   [&](const DirectoryChecksumList& list) { return list.name == name; });
  return found == lists.end() ? nullptr : &*found;
}

}  // namespace

std::vector<std::string> FilesStartedOn(const std::string& name,
                                        const std::vector<std::string>& directory,
                                        const std::vector<DirectoryChecksumList>& lists) {
  StartedFiles started(directory, lists);
  if (const DirectoryChecksumList* list = ListNamed(lists, name)) {
    for (const ChecksumLine& line : list->list.lines) {
      // A list is no part of a set, not even of the one it names.
      if (ListNamed(lists, line.name) != nullptr) continue;
      if (started.Holds(line.name)) {
        started.Keep(line.name);
      } else {
        started.KeepPartsCutFrom(line.name);
      }
    }
    return started.Take();
  }
  if (!started.KeepSetOf(name, std::nullopt)) started.Keep(name);
  return started.Take();
}

}  // namespace kit
