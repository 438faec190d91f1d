#pragma once

#include <string>

namespace kit::posix {

// The directory that holds what a path names, as the system resolves it: "." for a bare name.
inline std::string DirectoryOf(const std::string& path) {
  const std::size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

}  // namespace kit::posix
