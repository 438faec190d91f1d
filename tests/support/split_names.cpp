#include "split_names.h"

#include <cstdio>

namespace test {

std::vector<std::string> SplitNames(int count) {
  std::vector<std::string> names;
  for (int part = 0; part < count; ++part) {
    char name[16];
    if (part < 90) {
      std::snprintf(name, sizeof name, "x%02d", part);
    } else if (part < 990) {
      std::snprintf(name, sizeof name, "x9%03d", part - 90);
    } else {
      std::snprintf(name, sizeof name, "x99%04d", part - 990);
    }
    names.push_back(name);
  }
  return names;
}

std::vector<std::string> SplitLetterNames(int count) {
  std::vector<std::string> names;
  for (int part = 0; part < count; ++part) {
    // After "x" and as many "z" as the name was widened, letters counted from "a...a".
    std::string start = "x";
    int letters = 2;
    int place = part;
    if (part >= 650 && part < 650 + 16900) {
      start = "xz";
      letters = 3;
      place = part - 650;
    } else if (part >= 650 + 16900) {
      start = "xzz";
      letters = 4;
      place = part - 650 - 16900;
    }
    std::string suffix(static_cast<std::size_t>(letters), 'a');
    for (int index = letters - 1; index >= 0; --index, place /= 26) {
      suffix[static_cast<std::size_t>(index)] = static_cast<char>('a' + place % 26);
    }
    names.push_back(start + suffix);
  }
  return names;
}

}  // namespace test
