#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace kit {

// Alphabetical order of file names as a list shows them: letters compare without regard to case,
// and names that differ only in case are ordered by their bytes, so the order is total.
bool NameBefore(std::string_view left, std::string_view right);
void SortNames(std::vector<std::string>& names);

}  // namespace kit
