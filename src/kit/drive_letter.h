#pragma once

#include <string_view>

namespace kit {

// Whether a path begins with a drive letter and its colon, as "C:\" or "c:name" do.
constexpr bool StartsWithDriveLetter(std::string_view path) {
  if (path.size() < 2 || path[1] != ':') return false;
  const char letter = path[0];
  return (letter >= 'A' && letter <= 'Z') || (letter >= 'a' && letter <= 'z');
}

}  // namespace kit
