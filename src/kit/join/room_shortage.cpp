/*
 * Compares the bytes of a join with a volume's largest file and its free space, either of which
 * may be unknown.
 */
#include "room_shortage.h"

#include <limits>

namespace kit {

namespace {

ByteCount SaturatedSum(ByteCount a, ByteCount b) {
  constexpr ByteCount kMost = std::numeric_limits<ByteCount>::max();
  // Tested by subtraction, as a + b could overflow before a test saw it.
  return a > kMost - b ? kMost : a + b;
}

}  // namespace

std::optional<RoomShortage> ShortageOf(ByteCount total, const VolumeRoom& room) {
  if (room.largestFile && total > *room.largestFile) {
    return RoomShortage{RoomLimit::LargestFile, *room.largestFile, false};
  }
  if (!room.freeSpace) return std::nullopt;
  const ByteCount free = SaturatedSum(*room.freeSpace, room.replacedSpace);
  if (total <= free) return std::nullopt;
  return RoomShortage{RoomLimit::FreeSpace, free, room.replacedSpace > 0};
}

}  // namespace kit
