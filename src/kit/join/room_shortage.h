#pragma once

#include <optional>

#include "kit/files/byte_count.h"
#include "kit/files/file_system.h"

namespace kit {

// The limit of a volume that a join would pass.
enum class RoomLimit {
  LargestFile,  // its file system holds no file that large
  FreeSpace,    // it has not that much free space
};

struct RoomShortage {
  RoomLimit limit = RoomLimit::FreeSpace;
  // What the limit lets in: the largest file, or the free space with what the output replaces.
  ByteCount room = 0;
  // Part of that room is the space of an existing file the output would replace.
  bool countsReplaced = false;
  bool operator==(const RoomShortage&) const = default;
};

// Whether a total of bytes does not go into a new file on a volume, and why: the largest file
// first, which no freed space changes. A limit that is not known passes everything.
std::optional<RoomShortage> ShortageOf(ByteCount total, const VolumeRoom& room);

}  // namespace kit
