#pragma once

#include <string>
#include <vector>

namespace kit {

// The files of a directory as the window lists them, and which of them are selected.
struct RunSelection {
  std::string directory;
  std::vector<std::string> names;
  std::vector<bool> selected;

  std::vector<std::string> SelectedNames() const;
};

}  // namespace kit
