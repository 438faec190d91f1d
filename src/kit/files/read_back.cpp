/*
 * Reads a file on in paced moves, timing each for the pace, until a short read ends it.
 */
#include "read_back.h"

#include <chrono>

namespace kit {

std::size_t ReadBack::Move(const MoveWatcher& watcher) {
  if (ended_) return 0;
  constexpr std::size_t kUnit = FileSystem::kReadBackAlignment;
  const std::size_t blocks = pace_.NextMove(read_, MoveWay::ThroughBuffer, read_ == 0);
  // Rounds up to whole units: were the unit 4096, 5000 bytes would become 8192.
  const std::size_t length = (blocks * MovePace::kBlockSize + kUnit - 1) / kUnit * kUnit;
  const std::span<std::byte> buffer = buffer_.Get(length);
  const auto start = std::chrono::steady_clock::now();
  const std::size_t read = file_.Read(buffer);
  read_ += static_cast<ByteCount>(read);
  ended_ = read < length;
  if (read > 0 && watcher) watcher(buffer.first(read));
  // The time includes the watcher's work.
  pace_.Measured(std::chrono::steady_clock::now() - start, read, MoveWay::ThroughBuffer);
  return read;
}

}  // namespace kit
