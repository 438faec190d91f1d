#pragma once

#include <string_view>

namespace kit {

// Whether a path begins with a drive letter and its colon, as "C:\" or "c:name" do.
constexpr bool StartsWithDriveLetter(std::string_view path) {
  if (path.size() < 2 || path[1] != ':') return false;
  const char letter = path[0];
  return (letter >= 'A' && letter <= 'Z') || (letter >= 'a' && letter <= 'z');
}

// Whether a root is a drive letter's own, as "C:\" is; a folder that a volume is mounted in, or
// a share, is not.
constexpr bool IsDriveLetterRoot(std::string_view root) {
  return root.size() == 3 && StartsWithDriveLetter(root);
}

}  // namespace kit
