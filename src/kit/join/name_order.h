#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace kit {

// The order of file names as people read them and as desktop file managers list them: letters
// compare without regard to case, and a run of digits by the number it writes, so that "part2"
// comes before "part10" and numbered parts are listed, and joined, in the order of their
// numbers. Names equal by that ("part01" and "part1", "A" and "a") are ordered character by
// character, then by their bytes, so the order is total.
bool NameBefore(std::string_view left, std::string_view right);
void SortNames(std::vector<std::string>& names);

}  // namespace kit
