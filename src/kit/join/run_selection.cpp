/*
 * Picks the names whose flag is set, in listed order, stopping at the shorter vector's end.
 */
#include "run_selection.h"

namespace kit {

std::vector<std::string> RunSelection::SelectedNames() const {
  std::vector<std::string> chosen;
  for (std::size_t index = 0; index < names.size() && index < selected.size(); ++index) {
    if (selected[index]) chosen.push_back(names[index]);
  }
  return chosen;
}

}  // namespace kit
