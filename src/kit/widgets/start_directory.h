#pragma once

#include <string>
#include <vector>

#include "kit/files/file_system.h"

namespace kit {

// Where the file-system controls open when the process's current directory cannot be read,
// nearest first: each directory above it up to the root of its volume, the user's home, the root.
std::vector<std::string> PlacesToStartInstead(FileSystem& system);

}  // namespace kit
