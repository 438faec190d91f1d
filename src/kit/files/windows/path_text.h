#pragma once

#include <string>

namespace kit::windows {

// Paths as the system writes them: "C:\dir\file" or "\\server\share\dir\file".

// The root of the drive or share that holds a path: "C:\" (letter in capitals) or
// "\\server\share\"; a path with neither is its own root.
std::string RootOf(const std::string& path);
// The directory above a directory, with no trailing "\" except at a root; a root is its own.
std::string ParentPathOf(const std::string& directory);
// A directory's full path, "\" unless it already ends in one, and a name.
std::string JoinedPath(const std::string& directory, const std::string& name);

}  // namespace kit::windows
