/*
 * Takes paths apart and joins them as text alone, without asking the system. ParentPathOf measures
 * against RootOf, so that it never climbs above a drive or share.
 */
#include "path_text.h"

#include "kit/files/drive_letter.h"

namespace kit::windows {

namespace {

bool IsSeparator(char character) {
  return character == '\\' || character == '/';
}

// The length of "\\server\share" at the start of a path, or 0.
std::size_t ShareLength(const std::string& path) {
  if (path.size() < 3 || !IsSeparator(path[0]) || !IsSeparator(path[1])) return 0;
  std::size_t separators = 0;
  for (std::size_t index = 2; index < path.size(); ++index) {
    // The second separator after the leading pair ends the share: "\\srv\data\x" gives 10.
    if (IsSeparator(path[index]) && ++separators == 2) return index;
  }
  return path.size();
}

}  // namespace

std::string RootOf(const std::string& path) {
  if (StartsWithDriveLetter(path)) {
    const char letter = path[0] >= 'a' ? static_cast<char>(path[0] - 'a' + 'A') : path[0];
    return std::string{letter} + ":\\";
  }
  if (const std::size_t share = ShareLength(path)) return path.substr(0, share) + "\\";
  return path;
}

std::string ParentPathOf(const std::string& directory) {
  const std::string root = RootOf(directory);
  // A share without its last "\" is shorter than its root, and comes back as it is.
  if (directory.size() <= root.size()) return directory;
  const std::size_t separator = directory.find_last_of("\\/");
  // For "C:\dir" the last separator belongs to the root, so "C:\" keeps it; "C:\a\b" gives "C:\a".
  if (separator == std::string::npos || separator + 1 <= root.size()) {
    return directory.substr(0, root.size());
  }
  return directory.substr(0, separator);
}

std::string JoinedPath(const std::string& directory, const std::string& name) {
  if (!directory.empty() && IsSeparator(directory.back())) return directory + name;
  return directory + "\\" + name;
}

}  // namespace kit::windows
