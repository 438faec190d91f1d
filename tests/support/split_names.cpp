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
  // After "x" and as many "z" as the names were widened, letters counted from "a...a": 650 names
  // of two, then 16,900 of three after "xz", then those of four after "xzz".
  struct Widening {
    const char* start;
    int letters;
    int first;
  };
  constexpr Widening kWidenings[] = {{"x", 2, 0}, {"xz", 3, 650}, {"xzz", 4, 650 + 16900}};
  std::vector<std::string> names;
  for (int part = 0; part < count; ++part) {
    const Widening* widening = &kWidenings[0];
    for (const Widening& next : kWidenings) {
      if (part >= next.first) widening = &next;
    }
    std::string suffix(static_cast<std::size_t>(widening->letters), 'a');
    int place = part - widening->first;
    for (std::size_t index = suffix.size(); index-- > 0; place /= 26) {
      suffix[index] = static_cast<char>('a' + place % 26);
    }
    names.push_back(widening->start + suffix);
  }
  return names;
}

}  // namespace test
