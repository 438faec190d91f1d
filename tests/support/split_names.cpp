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

}  // namespace test
