#include "kit/files/move_pace.h"

#include <gtest/gtest.h>

#include <chrono>
#include <vector>

namespace {

using kit::MovePace;
using kit::MoveWay;
using std::chrono::microseconds;
using std::chrono::milliseconds;

// The pace after each measured move, from the start.
std::vector<std::size_t> PaceAfter(MovePace pace, const std::vector<microseconds>& durations,
                                   MoveWay way = MoveWay::ThroughBuffer) {
  std::vector<std::size_t> blocks;
  for (const microseconds duration : durations) {
    pace.Measured(duration, way);
    blocks.push_back(pace.Blocks());
  }
  return blocks;
}

TEST(MovePace, DoublesWhileQuickAndShrinksAtOnceWhenSlow) {
  const microseconds quick{100};
  // Ten quick moves reach a megabyte, and an eleventh goes no further.
  std::vector<microseconds> durations(11, quick);
  durations.insert(durations.end(), {
                                        microseconds{2500},  // neither quick nor slow: kept
                                        microseconds{5000},  // slow: to what takes 2 ms
                                        milliseconds{200},   // far too slow: the same
                                        milliseconds{900},   // never below one block
                                        quick,
                                    });
  EXPECT_EQ(PaceAfter(MovePace(), durations),
            (std::vector<std::size_t>{2, 4, 8, 16, 32, 64, 128, 256, 512, 1024, 1024, 1024, 409, 4,
                                      1, 2}));
}

// Moves between the files themselves need no buffer: the pace grows past a megabyte for them
// while they are quick, and a move through the buffer is a megabyte at most, at once.
TEST(MovePace, OnlyMovesThroughTheBufferAreHeldToAMegabyte) {
  MovePace pace;
  for (int move = 0; move < 12; ++move) pace.Measured(microseconds{100}, MoveWay::BetweenFiles);
  EXPECT_EQ(pace.Blocks(), 4096u);
  EXPECT_EQ(pace.BlocksAt(0, MoveWay::BetweenFiles), 4096u);
  EXPECT_EQ(pace.BlocksAt(0, MoveWay::ThroughBuffer), MovePace::kMostBufferedBlocks);
  for (int move = 0; move < 20; ++move) pace.Measured(microseconds{100}, MoveWay::BetweenFiles);
  EXPECT_EQ(pace.Blocks(), MovePace::kMostBlocks);
  // Slow through the buffer: shrunk from the megabyte that moved, not from the larger pace.
  pace.Measured(microseconds{8000}, MoveWay::ThroughBuffer);
  EXPECT_EQ(pace.Blocks(), MovePace::kMostBufferedBlocks / 4);
  // Quick again through the buffer: it grows back to a megabyte and no further.
  EXPECT_EQ(PaceAfter(pace, std::vector<microseconds>(4, microseconds{100})),
            (std::vector<std::size_t>{512, 1024, 1024, 1024}));
}

// A slow medium shrinks moves between files as it does moves through the buffer.
TEST(MovePace, MovesBetweenFilesShrinkWhenSlow) {
  MovePace pace;
  for (int move = 0; move < 16; ++move) pace.Measured(microseconds{100}, MoveWay::BetweenFiles);
  ASSERT_EQ(pace.Blocks(), MovePace::kMostBlocks);
  EXPECT_EQ(PaceAfter(pace, {milliseconds{16}, milliseconds{16}}, MoveWay::BetweenFiles),
            (std::vector<std::size_t>{MovePace::kMostBlocks / 8, MovePace::kMostBlocks / 64}));
}

// What moved quickly between the files (blocks shared instead of copied, a source in memory)
// says nothing of the next source's bytes, nor does a change of way: the first move of either is
// no larger than a move through the buffer, and grows again only while moves stay quick.
TEST(MovePace, ALargeMoveBetweenFilesIsNeverTheFirstOfASourceOrAfterAChangeOfWay) {
  constexpr MoveWay kBetween = MoveWay::BetweenFiles;
  constexpr std::size_t kBuffered = MovePace::kMostBufferedBlocks;
  MovePace pace;
  for (int move = 0; move < 16; ++move) pace.Measured(microseconds{100}, kBetween);
  ASSERT_EQ(pace.Blocks(), MovePace::kMostBlocks);
  EXPECT_EQ(pace.NextMove(0, kBetween, false), MovePace::kMostBlocks);
  EXPECT_EQ(pace.NextMove(0, kBetween, true), kBuffered);
  pace.Measured(microseconds{100}, kBetween);
  EXPECT_EQ(pace.NextMove(0, kBetween, false), 2 * kBuffered);
  pace.Measured(microseconds{100}, kBetween);
  EXPECT_EQ(pace.NextMove(0, MoveWay::ThroughBuffer, false), kBuffered);
  pace.Measured(microseconds{100}, MoveWay::ThroughBuffer);
  EXPECT_EQ(pace.NextMove(0, kBetween, false), kBuffered);
  // A fixed pace, as tests choose it, stays as it is.
  MovePace fixed = MovePace::Fixed(4096);
  EXPECT_EQ(fixed.NextMove(0, kBetween, true), 4096u);
}

TEST(MovePace, AMoveCutShortOnlyShrinksThePaceByItsSpeed) {
  constexpr MoveWay kBuffer = MoveWay::ThroughBuffer;
  MovePace pace;
  for (int doubling = 0; doubling < 6; ++doubling) pace.Measured(microseconds{100}, kBuffer);
  ASSERT_EQ(pace.Blocks(), 64u);
  // Quick for being short, at a fast or at a slow speed: no growth either way.
  pace.Measured(microseconds{10}, 1024, kBuffer);
  pace.Measured(microseconds{0}, 0, kBuffer);
  pace.Measured(microseconds{500}, 16 * 1024, kBuffer);  // 2 ms for the pace's 64 KiB: kept
  EXPECT_EQ(pace.Blocks(), 64u);
  // 1 ms for 4 KiB: 16 ms for 64 KiB, slow, so shrunk to what takes 2 ms.
  pace.Measured(microseconds{1000}, 4 * 1024, kBuffer);
  EXPECT_EQ(pace.Blocks(), 8u);
  // A full move is measured as it is.
  pace.Measured(microseconds{100}, 8 * 1024, kBuffer);
  EXPECT_EQ(pace.Blocks(), 16u);
}

TEST(MovePace, AFixedPaceNeverChanges) {
  for (const std::size_t blocks : {1u, 3u, 1024u, 5000u}) {
    EXPECT_EQ(PaceAfter(MovePace::Fixed(blocks), {microseconds{1}, milliseconds{100}}),
              (std::vector<std::size_t>{blocks, blocks}));
  }
  EXPECT_EQ(MovePace::Fixed(0).Blocks(), 1u);
  EXPECT_EQ(MovePace::Fixed(1u << 30).Blocks(), MovePace::kMostBlocks);
  // Through the buffer, a fixed pace larger than a megabyte moves a megabyte.
  EXPECT_EQ(MovePace::Fixed(5000).BlocksAt(0, MoveWay::ThroughBuffer),
            MovePace::kMostBufferedBlocks);
  EXPECT_EQ(MovePace::Fixed(5000).BlocksAt(0, MoveWay::BetweenFiles), 4096u);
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
  kit::ByteCount offset = 5 * 1024;
  std::size_t moved = 0;
  for (int move = 0; move < 20; ++move) {
    moved = pace.BlocksAt(offset, MoveWay::ThroughBuffer);
    offset += static_cast<kit::ByteCount>(moved) * 1024;
    pace.Measured(microseconds{10}, MoveWay::ThroughBuffer);
  }
  EXPECT_EQ(moved, MovePace::kMostBufferedBlocks);
  EXPECT_EQ(offset % (1 << 20), 0);
}

}  // namespace
