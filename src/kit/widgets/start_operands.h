#pragma once

#include <string>
#include <vector>

#include "kit/files/file_system.h"

namespace kit {

class TApplication;
class TDirectoryListBox;
class TFileListBox;

// Where the program opens when it is started on names: the directory to show and the files of it
// to select, and the names it leaves out with the reason for each.
struct StartPlace {
  std::string directory;  // empty: where the program would open anyway
  std::vector<std::string> files;
  std::vector<std::string> leftOut;  // "path (reason)", one per name
};

// Files open their directory with those files selected: the directory of the first file, as the
// lists show one directory at a time; a directory alone opens that directory, and naming the
// directory the files open in changes nothing. Names that do not exist (an empty one among them),
// files of another directory, another directory among files, or more than one directory are left
// out, each with its reason. One file named alone that is a part of a numbered set, or a checksum
// list, stands for the whole set: the parts the directory holds, or the files the list names.
StartPlace PlaceOfOperands(FileSystem& system, const std::vector<std::string>& operands);

// Opens the lists on the place of the names the program was started with, and says in one box,
// with the application's title, which names it left out. No names: nothing changes.
void OpenOnOperands(TApplication& application, TDirectoryListBox& directories, TFileListBox& files,
                    const std::vector<std::string>& operands);

}  // namespace kit
