#pragma once

#include <chrono>
#include <cstddef>

#include "byte_count.h"
#include "learned_size.h"

namespace kit {

// How a move gets from one file to the other: through a buffer of the program's, or by the
// system between the files themselves, which needs no buffer.
enum class MoveWay { ThroughBuffer, BetweenFiles };

// A move is one call that copies, or reads back, as many 1,024-byte blocks as the pace gives; a
// look is one call that lets pending events run, made after every move. Nothing can be seen
// between two looks, so the blocks of a move move together; how many is learned from the rate
// the moves go at (LearnedSize), so that a move takes about FrameBudget::kMove and the looks stay
// well within a frame of each other.
class MovePace {
 public:
  static constexpr std::size_t kBlockSize = 1024;
  // A megabyte: what a move through a buffer holds at most.
  static constexpr std::size_t kMostBufferedBlocks = 1024;
  // What any move holds at most. A move between the files themselves takes no memory, and the
  // pace keeps it within its time on any medium.
  static constexpr std::size_t kMostBlocks = 64 * 1024;
  // An adaptive pace moves a page at the least, where the medium is that slow, and begins with
  // 64 KiB: a medium that takes that within the frame takes at least that.
  static constexpr std::size_t kLeastBlocks = 4;
  static constexpr std::size_t kFirstBlocks = 64;

  // A pace that adapts.
  MovePace();
  // A pace that never changes: one block where every block is looked at, or a test's own.
  static MovePace Fixed(std::size_t blocks);

  std::size_t Blocks() const;
  // The blocks of a move made that way, when the output already holds so many bytes.
  std::size_t BlocksAt(ByteCount outputOffset, MoveWay way) const;
  // The blocks of the next move, as BlocksAt. The first move of a source, and the first after a
  // change of way, is no larger than a move through the buffer: how quickly earlier moves went
  // (blocks shared instead of copied, a source in memory) says nothing of the next bytes, and a
  // move between the files is one call that nothing cuts short. What the pace learned stays.
  std::size_t NextMove(ByteCount outputOffset, MoveWay way, bool firstOfSource);
  // Learns from how long the last move took and how many bytes it moved. One that moved less than
  // NextMove meant (at the end of a file, cut short to end aligned) says nothing of the medium.
  void Measured(std::chrono::nanoseconds duration, std::size_t movedBytes, MoveWay way);
  // What a move made that way holds at most.
  static std::size_t MostBlocks(MoveWay way);

 private:
  LearnedSize learned_;
  std::size_t fixedBlocks_ = 0;  // none: the pace adapts
  MoveWay lastWay_ = MoveWay::ThroughBuffer;
  // The bytes that the last move was meant to move, before it was cut short to end aligned.
  std::size_t meant_ = 0;
};

// Shortens a move of 4 KiB or more so that it ends on a multiple of the largest power of two
// that it can span (64 KiB or more for a move of 64 KiB or more), where the output's offset
// leaves whole blocks to get there. File systems that share blocks share them only for aligned
// ranges, and adaptive sizes would otherwise leave every offset unaligned.
std::size_t AlignedBlocks(std::size_t blocks, ByteCount outputOffset);

}  // namespace kit
