#include "move_pace.h"

#include <algorithm>
#include <bit>
#include <cstdint>

#include "frame_budget.h"

namespace kit {

namespace {

// The block of most file systems: from a move of this size on, moves end on whole blocks.
constexpr ByteCount kSmallestAlignment = 4 * 1024;

}  // namespace

MovePace::MovePace()
    : learned_({kLeastBlocks * kBlockSize, kMostBlocks * kBlockSize}, FrameBudget::kMove,
               kFirstBlocks * kBlockSize) {}

MovePace MovePace::Fixed(std::size_t blocks) {
  MovePace pace;
  pace.fixedBlocks_ = std::clamp<std::size_t>(blocks, 1, kMostBlocks);
  return pace;
}

std::size_t MovePace::Blocks() const {
  return fixedBlocks_ != 0 ? fixedBlocks_ : learned_.Size() / kBlockSize;
}

std::size_t MovePace::MostBlocks(MoveWay way) {
  return way == MoveWay::ThroughBuffer ? kMostBufferedBlocks : kMostBlocks;
}

std::size_t MovePace::BlocksAt(ByteCount outputOffset, MoveWay way) const {
  return AlignedBlocks(std::min(Blocks(), MostBlocks(way)), outputOffset);
}

std::size_t MovePace::NextMove(ByteCount outputOffset, MoveWay way, bool firstOfSource) {
  std::size_t blocks = std::min(Blocks(), MostBlocks(way));
  if (fixedBlocks_ == 0) {
    // A pace grown on moves between the files starts again from the buffer's bound when the
    // next moves go through the buffer.
    if (way != lastWay_) learned_.HoldTo(MostBlocks(way) * kBlockSize);
    if (firstOfSource || way != lastWay_) blocks = std::min(blocks, kMostBufferedBlocks);
  }
  lastWay_ = way;
  meant_ = blocks * kBlockSize;
  return AlignedBlocks(blocks, outputOffset);
}

void MovePace::Measured(std::chrono::nanoseconds duration, std::size_t movedBytes, MoveWay way) {
  if (fixedBlocks_ != 0 || way != lastWay_) return;
  learned_.Learned(meant_, movedBytes, duration);
  learned_.HoldTo(MostBlocks(way) * kBlockSize);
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
