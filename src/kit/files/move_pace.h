#pragma once

#include <chrono>
#include <cstddef>

#include "byte_count.h"

namespace kit {

// How a move gets from one file to the other: through a buffer of the program's, or by the
// system between the files themselves, which needs no buffer.
enum class MoveWay { ThroughBuffer, BetweenFiles };

// A move is one call that copies, or reads back, as many 1,024-byte blocks as the pace gives; a
// look is one call that lets pending events run, made after every move. Nothing can be seen
// between two looks, so the blocks of a move move together; how many adapts to the measured
// speed of the medium, so that the looks stay well within a frame of each other.
class MovePace {
 public:
  static constexpr std::size_t kBlockSize = 1024;
  // A megabyte: what a move through a buffer holds at most.
  static constexpr std::size_t kMostBufferedBlocks = 1024;
  // What any move holds at most. A move between the files themselves takes no memory, and the
  // pace keeps it within its time on any medium.
  static constexpr std::size_t kMostBlocks = 64 * 1024;

  // A pace that adapts, starting at one block.
  MovePace() = default;
  // A pace that never changes: one block where every block is looked at, or a test's own.
  static MovePace Fixed(std::size_t blocks);

  std::size_t Blocks() const { return blocks_; }
  // The blocks of a move made that way, when the output already holds so many bytes.
  std::size_t BlocksAt(ByteCount outputOffset, MoveWay way) const;
  // The blocks of the next move, as BlocksAt. The first move of a source, and the first after a
  // change of way, is no larger than a move through the buffer: how quickly earlier moves went
  // (blocks shared instead of copied, a source in memory) says nothing of the next bytes, and a
  // move between the files is one call that nothing cuts short.
  std::size_t NextMove(ByteCount outputOffset, MoveWay way, bool firstOfSource);
  // Learns from how long the last move, made that way, took.
  void Measured(std::chrono::nanoseconds duration, MoveWay way);
  // The same for a move of so many bytes. One cut short (at the end of a file, at an aligned
  // offset) is quick for being short, so it can only shrink the pace, by the time that a move of
  // the pace's size would take at its speed; one that moved nothing says nothing.
  void Measured(std::chrono::nanoseconds duration, std::size_t movedBytes, MoveWay way);
  // What a move made that way holds at most.
  static std::size_t MostBlocks(MoveWay way);

 private:
  std::size_t blocks_ = 1;
  bool fixed_ = false;
  MoveWay lastWay_ = MoveWay::ThroughBuffer;
};

// Shortens a move of 4 KiB or more so that it ends on a multiple of the largest power of two
// that it can span (64 KiB or more for a move of 64 KiB or more), where the output's offset
// leaves whole blocks to get there. File systems that share blocks share them only for aligned
// ranges, and adaptive sizes would otherwise leave every offset unaligned.
std::size_t AlignedBlocks(std::size_t blocks, ByteCount outputOffset);

}  // namespace kit
