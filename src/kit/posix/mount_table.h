#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "../file_system.h"

namespace kit::posix {

// The mounted volumes that can hold the user's files, from the text of /proc/self/mountinfo,
// sorted by mount point: pseudo file systems are left out, and each mount point counts once.
std::vector<Drive> VolumesFromMountInfo(std::string_view mountInfo);

// The mount point among the volumes that holds a directory: the longest that is a whole-component
// prefix of it.
std::string VolumeOf(const std::vector<Drive>& volumes, const std::string& directory);

}  // namespace kit::posix
