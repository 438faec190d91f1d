/*
 * Copies a source in paced moves, directly between the files or through a buffer, and reports the
 * timings to the pace.
 */
#include "source_copy.h"

#include <chrono>

namespace kit {

std::size_t SourceCopy::Move(const MoveWatcher& watcher, bool held) {
  // A watcher has to see the bytes, which rules out the direct way.
  const MoveWay way = !watcher && source_.MovesBetweenFiles(output_) ? MoveWay::BetweenFiles
                                                                     : MoveWay::ThroughBuffer;
  const std::size_t blocks = held ? 1 : pace_.NextMove(output_.Written(), way, first_);
  first_ = false;
  const auto start = std::chrono::steady_clock::now();
  // Kept before the copy, so it stands even if CopyTo raises.
  asked_ = blocks * MovePace::kBlockSize;
  const std::size_t moved = source_.CopyTo(output_, asked_, watcher);
  if (!held) pace_.Measured(std::chrono::steady_clock::now() - start, moved, way);
  return moved;
}

}  // namespace kit
