#pragma once

#include <string>
#include <vector>

namespace test {

// The names "split -d" gives the first parts of a file: x00 to x89, then x9000 to x9899, then
// x990000 and on, as the tool wrote them in a directory of this machine.
std::vector<std::string> SplitNames(int count);
// The names plain "split" gives them, in letters: xaa to xyz, then xzaaa to xzyzz, then xzzaaaa
// and on, as the tool wrote them in a directory of this machine.
std::vector<std::string> SplitLetterNames(int count);

}  // namespace test
