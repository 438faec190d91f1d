/*
 * Turns the names given at start into one directory, a selection in it and a list of names left
 * out with reasons. Every name is classified against the file system first and the results are
 * merged afterwards, because the first file anywhere among them fixes the directory.
 * OpenOnOperands then applies the place to the two list boxes, directory before selection. What
 * fails there joins the same list, so that one message box reports everything.
 */
#include "start_operands.h"

#include <algorithm>
#include <exception>
#include <map>
#include <string_view>

#include "application.h"
#include "directory_list_box.h"
#include "file_list_box.h"
#include "kit/join/directory_checksums.h"
#include "kit/join/started_selection.h"

namespace kit {

namespace {

enum class NameKind { Missing, Directory, File, Unlisted };

// The directory and name are also filled in for a path that turns out to be Missing or Unlisted;
// an empty word leaves every string empty.
struct Operand {
  std::string path;
  std::string directory;  // of a file
  std::string name;       // of a file
  NameKind kind = NameKind::Missing;
};

// Judges by whether the path can be listed, so a directory that refuses listing counts as none and
// goes on to the file checks.
bool IsDirectory(FileSystem& system, const std::string& path) {
  try {
    system.ListSubdirectories(path);
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

// The files a directory lists, read once per directory.
class ListedFiles {
 public:
  explicit ListedFiles(FileSystem& system) : system_(system) {}
  bool Lists(const std::string& directory, const std::string& name) {
    auto found = listed_.find(directory);
    if (found == listed_.end()) {
      std::vector<std::string> names;
      try {
        names = system_.ListFiles(directory);
      } catch (const std::exception&) {
      }
      // A failed listing is kept as an empty one: the directory is not tried again, and none of
      // its names count as listed.
      found = listed_.emplace(directory, std::move(names)).first;
    }
    return std::find(found->second.begin(), found->second.end(), name) != found->second.end();
  }

 private:
  FileSystem& system_;
  std::map<std::string, std::vector<std::string>> listed_;
};

Operand Classify(FileSystem& system, ListedFiles& listed, const std::string& given) {
  // An empty word names nothing, not the directory that a path relative to it would.
  if (given.empty()) return {};
  Operand operand{.path = system.FullPathOf(given)};
  if (IsDirectory(system, operand.path)) {
    operand.kind = NameKind::Directory;
    return operand;
  }
  operand.directory = system.ParentOf(operand.path);
  const std::string_view slash = system.PathDelimiter();
  // The parent may or may not end in the delimiter, so one is removed only if it is left over:
  // /a/b without /a leaves /b and then b, while /b without / leaves b at once.
  operand.name = operand.path.substr(operand.directory.size());
  if (operand.name.starts_with(slash)) operand.name.erase(0, slash.size());
  if (listed.Lists(operand.directory, operand.name)) {
    operand.kind = NameKind::File;
  } else if (system.Identify(operand.path)) {
    operand.kind = NameKind::Unlisted;
  }
  return operand;
}

// The files that one file started on stands for (FilesStartedOn); the file alone where its
// directory cannot be listed.
std::vector<std::string> WholeSetOf(FileSystem& system, const std::string& directory,
                                    const std::string& name) {
  // Declared outside the try because the same listing is used again below, to read the checksums
  // and to find the set.
  std::vector<std::string> names;
  try {
    names = system.ListFiles(directory);
  } catch (const std::exception&) {
    return {name};
  }
  return FilesStartedOn(name, names, ReadDirectoryChecksums(system, directory, names));
}

// An empty word has no path to show: it shows as the quotes that gave it.
std::string LeftOut(const std::string& path, const char* reason) {
  return (path.empty() ? std::string("\"\"") : path) + " (" + reason + ")";
}

}  // namespace

StartPlace PlaceOfOperands(FileSystem& system, const std::vector<std::string>& operands) {
  ListedFiles listed(system);
  std::vector<Operand> classified;
  for (const std::string& given : operands) classified.push_back(Classify(system, listed, given));

  StartPlace place;
  // Searched for before the merge, so that a directory named ahead of the first file cannot claim
  // the place: for /x /a/f the place is /a, and /x is left out as "a directory".
  const auto firstFile = std::find_if(classified.begin(), classified.end(),
                                      [](const Operand& o) { return o.kind == NameKind::File; });
  const bool filesGiven = firstFile != classified.end();
  if (filesGiven) place.directory = firstFile->directory;
  for (const Operand& operand : classified) {
    switch (operand.kind) {
      case NameKind::Missing:
        place.leftOut.push_back(LeftOut(operand.path, "not found"));
        break;
      case NameKind::Unlisted:
        place.leftOut.push_back(LeftOut(operand.path, "not a file of the list"));
        break;
      case NameKind::Directory:
        // Still empty only when no file was given and no directory came earlier, so the first
        // directory wins. Naming that one again is passed over without a report.
        if (place.directory.empty()) {
          place.directory = operand.path;
        } else if (operand.path != place.directory) {
          place.leftOut.push_back(
              LeftOut(operand.path, filesGiven ? "a directory" : "another directory"));
        }
        break;
      case NameKind::File:
        if (operand.directory == place.directory) {
          // A file named twice is selected once, at the position of its first mention.
          if (std::find(place.files.begin(), place.files.end(), operand.name) == place.files.end())
            place.files.push_back(operand.name);
        } else {
          place.leftOut.push_back(LeftOut(operand.path, "in another directory"));
        }
        break;
    }
  }
  // One file of a set, named alone, stands for the whole set: as a file manager opens one file,
  // or as a file is dropped on the program. Names given with others are exactly those.
  if (classified.size() == 1 && place.files.size() == 1) {
    // The condition counts the words given as well as the files kept, so one file named twice is
    // not widened to its set.
    place.files = WholeSetOf(system, place.directory, place.files.front());
  }
  return place;
}

void OpenOnOperands(TApplication& application, TDirectoryListBox& directories, TFileListBox& files,
                    const std::vector<std::string>& operands) {
  if (operands.empty()) return;
  StartPlace place = PlaceOfOperands(application.FileSystem(), operands);
  if (!place.directory.empty()) {
    try {
      directories.SetDirectory(place.directory);
      // The names handed back are reported bare, without their directory, unlike those left out by
      // PlaceOfOperands.
      for (const std::string& name : files.SelectNames(place.files)) {
        place.leftOut.push_back(LeftOut(name, "not found"));
      }
    } catch (const std::exception&) {
      // Goes to the front, ahead of the single names, because it concerns the whole place. Names
      // reported before the exception stay in the list.
      place.leftOut.insert(place.leftOut.begin(), LeftOut(place.directory, "cannot be opened"));
    }
  }
  if (place.leftOut.empty()) return;
  std::string text = "Not opened:";
  for (const std::string& line : place.leftOut) text += "\n" + line;
  application.ShowMessageBox({.owner = nullptr,
                              .text = text,
                              .caption = application.Title(),
                              .icon = MessageIcon::Exclamation});
}

}  // namespace kit
