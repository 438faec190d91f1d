#include "kit/files/move_pace.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstddef>
#include <functional>
#include <vector>

#include "kit/files/frame_budget.h"
#include "kit/files/learned_size.h"

namespace {

using kit::MovePace;
using kit::MoveWay;
using std::chrono::microseconds;
using std::chrono::milliseconds;
using std::chrono::nanoseconds;

constexpr std::size_t KiB = 1024;
constexpr std::size_t MiB = 1024 * KiB;

// A medium as the system gives its moves: a cost every call pays, then its rate. A move may be
// made slower by something else (another program's burst, the kernel's first touch of pages).
struct Medium {
  double bytesPerSecond;
  microseconds perCall;
  // The move (counted from 0) that something else slows, and how long it then takes.
  int slowedMove = -1;
  milliseconds slowedTo{};

  // What a move of so many bytes takes, unless something else slows it.
  nanoseconds Takes(std::size_t bytes) const {
    return perCall +
           nanoseconds(static_cast<long long>(static_cast<double>(bytes) * 1e9 / bytesPerSecond));
  }
  nanoseconds TimeOf(std::size_t bytes, int move) const {
    return move == slowedMove ? nanoseconds(slowedTo) : Takes(bytes);
  }
};

// The bytes of each move of a source of that size, copied from an offset of the output on that
// medium, as a run's copy makes them: a move as large as the pace says, measured by what it
// moved in the time the medium took.
struct Copy {
  MovePace& pace;
  kit::ByteCount offset = 0;
  int moves = 0;

  std::vector<std::size_t> Source(std::size_t size, const Medium& medium, MoveWay way) {
    std::vector<std::size_t> moved;
    for (bool first = true; size > 0; first = false) {
      const std::size_t asked = pace.NextMove(offset, way, first) * MovePace::kBlockSize;
      const std::size_t bytes = std::min(asked, size);
      pace.Measured(medium.TimeOf(bytes, moves++), bytes, way);
      moved.push_back(bytes);
      offset += static_cast<kit::ByteCount>(bytes);
      size -= bytes;
    }
    return moved;
  }
};

std::vector<std::size_t> First(const std::vector<std::size_t>& moves, std::size_t count) {
  return {moves.begin(),
          moves.begin() + static_cast<std::ptrdiff_t>(std::min(count, moves.size()))};
}

// The first move that is of a size and stays there, counted from 0; the count of moves where
// none is.
std::size_t SettledFrom(const std::vector<std::size_t>& moves, std::size_t size) {
  std::size_t from = moves.size();
  // The last move is the source's tail.
  for (std::size_t index = moves.size() - 1; index-- > 0;) {
    if (moves[index] != size) break;
    from = index;
  }
  return from;
}

// Sequences of moves as the system gives them, and what the moves become. A move is sized to
// take about 2 ms (FrameBudget::kMove) at the rate the moves go: one under 1 ms grows the next
// up to four times, one over 4 ms shrinks it to what 2 ms take, both to powers of two; a move that
// starts at an offset the last size left is cut short to end aligned on its own size.
TEST(MovePace, MovesFollowTheRateTheMediumGivesThemAndGrowBackAtOnce) {
  const struct {
    const char* what;
    Medium medium;
    MoveWay way;
    std::size_t source;
    std::size_t settled;    // what the moves come to and stay at
    std::size_t settledBy;  // at the latest from this move on (counted from 0)
  } cases[] = {
      // copy_file_range between tmpfs files: from 64 KiB to 4 MiB (which takes 1.07 ms).
      {"kernel moves between tmpfs files",
       {4e9, microseconds{20}},
       MoveWay::BetweenFiles,
       256 * MiB,
       4 * MiB,
       7},
      // One move 50 ms slow among quick ones (the kernel's first touch of new pages, another
      // program's burst): the next is what 2 ms took then, and the quick ones that follow grow
      // it back to 4 MiB within six moves.
      {"one slow move among quick ones",
       {4e9, microseconds{20}, 20, milliseconds{50}},
       MoveWay::BetweenFiles,
       256 * MiB,
       4 * MiB,
       27},
      // Through the program's buffer, a megabyte at most.
      {"a source in memory through the buffer",
       {3e9, microseconds{30}},
       MoveWay::ThroughBuffer,
       64 * MiB,
       1 * MiB,
       5},
      // A source read at 32 MiB/s: 64 KiB take 2 ms, and the moves stay there.
      {"a source read at 32 MiB/s",
       {32.0 * MiB, microseconds{10}},
       MoveWay::ThroughBuffer,
       4 * MiB,
       64 * KiB,
       0},
      // A stick of 8 MB/s whose every write waits for it (a kernel that cannot tell what it
      // still writes): 64 KiB take 8 ms, so the moves shrink at once to 8 KiB, 1 ms.
      {"a stick of 8 MB/s that every move waits for",
       {8e6, microseconds{50}},
       MoveWay::ThroughBuffer,
       1 * MiB,
       8 * KiB,
       1},
  };
  for (const auto& example : cases) {
    SCOPED_TRACE(example.what);
    MovePace pace;
    const std::vector<std::size_t> moves =
        Copy{pace}.Source(example.source, example.medium, example.way);
    ASSERT_GT(moves.size(), example.settledBy + 2);
    EXPECT_EQ(moves.front(), MovePace::kFirstBlocks * MovePace::kBlockSize);
    EXPECT_LE(SettledFrom(moves, example.settled), example.settledBy)
        << ::testing::PrintToString(First(moves, example.settledBy + 2));
    const int slowed = example.medium.slowedMove;
    if (slowed >= 0) {
      // The move after the slow one is what the slow one did in 2 ms, no more.
      const auto index = static_cast<std::size_t>(slowed);
      const double inBudget = static_cast<double>(moves[index]) * 2.0 /
                              static_cast<double>(example.medium.slowedTo.count());
      EXPECT_LE(static_cast<double>(moves[index + 1]), inBudget);
      EXPECT_EQ(moves[index - 1], example.settled);
    }
    // Every move but the one slowed by something else stays within the frame.
    for (std::size_t index = 0; index < moves.size(); ++index) {
      if (static_cast<int>(index) == slowed) continue;
      EXPECT_LE(example.medium.Takes(moves[index]), kit::FrameBudget::kFrame) << index;
    }
  }
}

// The tail of a file is slow only for the call's own cost: it says nothing of the medium. A
// move cut short so that the next ones end aligned may grow the pace, never shrink it. What the
// pace learned carries to the next source, whose first move is still no larger than a buffer's.
TEST(MovePace, TailsAndAlignedCutsShrinkNothingAndThePaceCarriesToTheNextSource) {
  // Each call pays 3 ms whatever it moves, and a megabyte takes 3.26 ms: slow, for a tail.
  const Medium costly{4e9, microseconds{3000}};
  MovePace pace;
  Copy copy{pace, 5 * KiB};
  // From an offset of 5 KiB the first move is cut to end on 64 KiB; the pace stays, though the
  // cut move took 3 ms. The source ends 100 bytes past 4 MiB: its tail, 3 ms too.
  const std::vector<std::size_t> first =
      copy.Source(4 * MiB - 5 * KiB + 100, costly, MoveWay::BetweenFiles);
  EXPECT_EQ(first.front(), 59 * KiB);
  EXPECT_EQ(first[1], 64 * KiB);
  EXPECT_EQ(first.back(), 100u);
  EXPECT_EQ(pace.Blocks(), MovePace::kFirstBlocks);
  // Quick moves on a medium of no cost grow it; then a source on the costly one, whose tail is
  // slow, leaves it where the full moves put it.
  const Medium quick{4e9, microseconds{20}};
  copy.Source(64 * MiB - 100, quick, MoveWay::BetweenFiles);
  const std::size_t learned = pace.Blocks() * MovePace::kBlockSize;
  EXPECT_EQ(learned, 4 * MiB);
  const std::vector<std::size_t> second = copy.Source(8 * MiB + 100, quick, MoveWay::BetweenFiles);
  // The first move of a source is a megabyte at most; the next one what it learned, cut short
  // once to end on a multiple of it; then what it learned.
  EXPECT_EQ(second[0], 1 * MiB);
  EXPECT_EQ(second[0] + second[1], learned);
  EXPECT_EQ(second[2], learned);
  const std::size_t before = pace.Blocks();
  copy.Source(200, costly, MoveWay::BetweenFiles);
  EXPECT_EQ(pace.Blocks(), before);
}

// Moves between the files need no buffer: the pace grows past a megabyte for them, and a move
// through the buffer is a megabyte at most, at once, and the pace starts again from there.
TEST(MovePace, OnlyMovesThroughTheBufferAreHeldToAMegabyte) {
  MovePace pace;
  Copy copy{pace};
  copy.Source(256 * MiB, {4e9, microseconds{20}}, MoveWay::BetweenFiles);
  EXPECT_GE(pace.Blocks(), 4096u);
  EXPECT_EQ(pace.BlocksAt(0, MoveWay::ThroughBuffer), MovePace::kMostBufferedBlocks);
  const std::vector<std::size_t> buffered =
      copy.Source(8 * MiB, {3e9, microseconds{30}}, MoveWay::ThroughBuffer);
  for (const std::size_t move : buffered) EXPECT_LE(move, 1 * MiB);
  EXPECT_EQ(pace.Blocks(), MovePace::kMostBufferedBlocks);
}

TEST(MovePace, AFixedPaceNeverChanges) {
  for (const std::size_t blocks : {1u, 3u, 1024u, 5000u}) {
    MovePace pace = MovePace::Fixed(blocks);
    Copy{pace}.Source(3 * MiB, {1e6, microseconds{100}}, MoveWay::ThroughBuffer);
    EXPECT_EQ(pace.Blocks(), blocks);
  }
  EXPECT_EQ(MovePace::Fixed(0).Blocks(), 1u);
  EXPECT_EQ(MovePace::Fixed(1u << 30).Blocks(), MovePace::kMostBlocks);
  // Through the buffer, a fixed pace larger than a megabyte moves a megabyte.
  EXPECT_EQ(MovePace::Fixed(5000).BlocksAt(0, MoveWay::ThroughBuffer),
            MovePace::kMostBufferedBlocks);
  EXPECT_EQ(MovePace::Fixed(5000).BlocksAt(0, MoveWay::BetweenFiles), 4096u);
}

// The same rule sizes what gathers before a flush that waits for all of it (Windows'
// write-back), to FrameBudget::kWaitedFlush: a flush costs a few milliseconds whatever it holds,
// and the band keeps the size there rather than shrinking it to nothing.
TEST(LearnedSize, WhatGathersBeforeAWaitedFlushFollowsHowLongTheFlushesTook) {
  const struct {
    const char* what;
    Medium device;
    std::vector<std::size_t> sizes;  // after each flush
  } cases[] = {
      {"a disk whose every flush costs 3 ms",
       {400e6, microseconds{3000}},
       {256 * KiB, 256 * KiB, 256 * KiB}},
      {"a quick disk", {2e9, microseconds{300}}, {1 * MiB, 4 * MiB, 4 * MiB}},
      {"a share of 10 MB/s", {10e6, microseconds{1000}}, {64 * KiB, 64 * KiB, 64 * KiB}},
  };
  for (const auto& example : cases) {
    SCOPED_TRACE(example.what);
    kit::LearnedSize given({64 * KiB, 4 * MiB}, kit::FrameBudget::kWaitedFlush, 256 * KiB);
    std::vector<std::size_t> sizes;
    for (std::size_t flush = 0; flush < example.sizes.size(); ++flush) {
      given.Learned(given.Size(), given.Size(), example.device.Takes(given.Size()));
      sizes.push_back(given.Size());
    }
    EXPECT_EQ(sizes, example.sizes);
  }
}

TEST(AlignedBlocks, EndsAMoveOnTheLargestPowerOfTwoItSpans) {
  const struct {
    std::size_t blocks;
    kit::ByteCount offset;
    std::size_t aligned;
  } cases[] = {
      {1, 0, 1},                       // moves under 4 KiB are left alone
      {3, 1024, 3},                    //
      {4, 3 * 1024, 1},                // one block to the next 4 KiB
      {8, 4 * 1024, 4},                // to 8 KiB
      {63, 5 * 1024, 59},              // to 64 KiB, a multiple of 32 KiB
      {64, 0, 64},                     // already aligned
      {64, 63 * 1024, 1},              // one block to the next 64 KiB
      {128, 64 * 1024, 64},            // to 128 KiB
      {128, 128 * 1024, 128},          //
      {1024, (1 << 20) + 3072, 1021},  // to 2 MiB
      {96, 32 * 1024, 96},             // 64 KiB alignment: 128 KiB is in reach
      {96, 0, 64},                     //
      {64, 1000, 64},                  // an offset within a block cannot reach alignment
      {1024, 1000, 1024},              //
  };
  for (const auto& example : cases) {
    EXPECT_EQ(kit::AlignedBlocks(example.blocks, example.offset), example.aligned)
        << example.blocks << " blocks at " << example.offset;
  }
}

// Whatever the offset, a move of 64 KiB or more ends on a multiple of 64 KiB, moves at least one
// block and never more than the pace.
TEST(AlignedBlocks, EveryLargeMoveEndsAlignedWithinThePace) {
  for (const std::size_t blocks : {64u, 100u, 256u, 1024u}) {
    for (kit::ByteCount offset = 0; offset < (4 << 20); offset += 3 * 1024) {
      const std::size_t aligned = kit::AlignedBlocks(blocks, offset);
      ASSERT_GE(aligned, 1u);
      ASSERT_LE(aligned, blocks);
      ASSERT_EQ((offset + static_cast<kit::ByteCount>(aligned) * 1024) % (64 * 1024), 0)
          << blocks << " blocks at " << offset;
    }
  }
}

// From an unaligned start, an adaptive pace reaches aligned moves of its full size.
TEST(AlignedBlocks, AGrowingPaceSettlesOnAlignedMovesOfItsFullSize) {
  MovePace pace;
  Copy copy{pace, 5 * 1024};
  const std::vector<std::size_t> moves =
      copy.Source(64 * MiB, {3e9, microseconds{10}}, MoveWay::ThroughBuffer);
  EXPECT_EQ(moves[moves.size() - 2], MovePace::kMostBufferedBlocks * MovePace::kBlockSize);
  kit::ByteCount end = 5 * 1024;
  for (std::size_t index = 0; index + 1 < moves.size(); ++index) {
    end += static_cast<kit::ByteCount>(moves[index]);
    if (index > 0) {
      EXPECT_EQ(end % (64 * 1024), 0) << "move " << index;
    }
  }
}

}  // namespace
