#include "move_pace.h"

#include <algorithm>
#include <bit>
#include <cstdint>

namespace kit {

namespace {

using std::chrono::microseconds;

// A move this quick leaves room for twice as much; one this slow takes a frame's quarter.
constexpr microseconds kQuickMove{1000};
constexpr microseconds kSlowMove{4000};
// After a slow move, the next aims at this.
constexpr microseconds kAimedMove{2000};
// The block of most file systems: from a move of this size on, moves end on whole blocks.
constexpr ByteCount kSmallestAlignment = 4 * 1024;

}  // namespace

MovePace MovePace::Fixed(std::size_t blocks) {
  MovePace pace;
  pace.blocks_ = std::clamp<std::size_t>(blocks, 1, kMostBlocks);
  pace.fixed_ = true;
  return pace;
}

std::size_t MovePace::MostBlocks(MoveWay way) {
  return way == MoveWay::ThroughBuffer ? kMostBufferedBlocks : kMostBlocks;
}

std::size_t MovePace::BlocksAt(ByteCount outputOffset, MoveWay way) const {
  return AlignedBlocks(std::min(blocks_, MostBlocks(way)), outputOffset);
}

std::size_t MovePace::NextMove(ByteCount outputOffset, MoveWay way, bool firstOfSource) {
  if (!fixed_ && (firstOfSource || way != lastWay_)) {
    blocks_ = std::min(blocks_, kMostBufferedBlocks);
  }
  lastWay_ = way;
  return BlocksAt(outputOffset, way);
}

void MovePace::Measured(std::chrono::nanoseconds duration, MoveWay way) {
  lastWay_ = way;
  if (fixed_) return;
  // A pace grown on moves between files starts again from the buffer's bound when the next
  // moves go through the buffer.
  blocks_ = std::min(blocks_, MostBlocks(way));
  if (duration < kQuickMove) {
    blocks_ = std::min(blocks_ * 2, MostBlocks(way));
  } else if (duration > kSlowMove) {
    // At least halved, and as far as the measured speed says when the medium slowed down a lot.
    const double share = std::chrono::duration<double>(kAimedMove) / duration;
    const auto aimed = static_cast<std::size_t>(static_cast<double>(blocks_) * share);
    blocks_ = std::clamp<std::size_t>(aimed, 1, std::max<std::size_t>(blocks_ / 2, 1));
  }
}

void MovePace::Measured(std::chrono::nanoseconds duration, std::size_t movedBytes, MoveWay way) {
  lastWay_ = way;
  const std::size_t full = std::min(blocks_, MostBlocks(way)) * kBlockSize;
  if (movedBytes >= full) return Measured(duration, way);
  if (movedBytes == 0) return;
  const auto scaled = std::chrono::duration_cast<std::chrono::nanoseconds>(
      duration * (static_cast<double>(full) / static_cast<double>(movedBytes)));
  if (scaled > kSlowMove) Measured(scaled, way);
}

std::size_t AlignedBlocks(std::size_t blocks, ByteCount outputOffset) {
  const auto length = static_cast<ByteCount>(blocks * MovePace::kBlockSize);
  const auto block = static_cast<ByteCount>(MovePace::kBlockSize);
  if (length < kSmallestAlignment || outputOffset < 0 || outputOffset % block != 0) return blocks;
  const auto alignment = static_cast<ByteCount>(std::bit_floor(static_cast<std::uint64_t>(length)));
  const ByteCount end = (outputOffset + length) / alignment * alignment;
  return static_cast<std::size_t>((end - outputOffset) / block);
}

}  // namespace kit
