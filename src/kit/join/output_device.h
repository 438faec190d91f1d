#pragma once

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <functional>
#include <optional>

#include "kit/files/binary_file.h"
#include "kit/files/byte_count.h"
#include "kit/files/frame_budget.h"
#include "kit/files/learned_size.h"

namespace kit {

// The device under a run's output, and the rules that keep the bytes the system holds unwritten
// bounded, so that the bars follow the device and not the memory in front of it. Its words:
// - gathered: written to the output, not yet given to its device;
// - given: the device was asked to write them (the system starts it and returns at once);
// - held: a move that the device makes wait, because a megabyte gathered while it still writes
//   what it was given; it then moves one block;
// - drained: at the end of a run, everything given and the file flushed, a step at a time
//   between looks, so that the flush that follows has little or nothing left to wait for.
// A device takes a small write in about the time of a large one, so while it still writes,
// what is written meanwhile gathers, and goes to it whole once it is done. After a move, the
// device is asked whether it still writes, and given what gathered, at most once a look
// (FrameBudget::kDeviceLook) or once a megabyte has gathered, however small the moves; a volume
// kept in memory alone (tmpfs) has no device, and nothing of this is done for it.
class OutputDevice {
 public:
  // What gathers while the device still writes before a move is held, waiting
  // FrameBudget::kLongestWait at most in slices of FrameBudget::kWaitSlice: a look is never more
  // than a frame away.
  static constexpr std::size_t kMostGathered = 1 << 20;
  // What gathers at least before the device is given it.
  static constexpr std::size_t kLeastGiven = 64 * 1024;
  // Where the system's write-back waits for all that gathered (WriteBackWaitsForAll), the window
  // waits as long: there, what gathers is learned from how quickly the device took it the last
  // times (LearnedSize, to FrameBudget::kWaitedFlush), starting where a slow network share takes
  // it within a frame or two.
  static constexpr std::size_t kFirstWaitedGiven = 256 * 1024;
  static constexpr std::size_t kMostWaitedGiven = 4 << 20;

  explicit OutputDevice(BinaryFile& output) : output_(output) {}

  // Before a move: whether the device holds it (see above). A failure raises EWriteError.
  bool HoldsMove();
  // After a move of so many bytes, of so many asked: gives the device what gathered once it is
  // due and the device is done with what it was given. A failure raises EWriteError.
  void Moved(std::size_t moved, std::size_t asked);
  // One step of the drain: true while it is not done. A failure raises EWriteError.
  bool Draining();
  // Returns once the output is on its device. A failure raises EWriteError.
  void Flush();

  // What gathers before the device is given it, after a move that asked for so many bytes.
  std::size_t GivenAfter(std::size_t asked, bool waitsForAll) const {
    return waitsForAll ? waitedGiven_.Size() : std::max(asked, kLeastGiven);
  }

 private:
  using Clock = std::chrono::steady_clock;
  bool HasDevice();
  bool DeviceLookDue() const;
  void Give();
  bool StillWriting();
  bool DrainFlush();
  static bool WaitedUntil(const std::function<bool()>& done);

  BinaryFile& output_;
  std::size_t gathered_ = 0;
  // The bytes that the device was last given.
  ByteCount givenFrom_ = 0;
  ByteCount givenTo_ = 0;
  // A flush under way that nothing waits for, begun at that size, and the size at the end of the
  // last such flush.
  bool flushing_ = false;
  ByteCount flushingAt_ = -1;
  ByteCount flushedAt_ = -1;
  LearnedSize waitedGiven_{
      {kLeastGiven, kMostWaitedGiven}, FrameBudget::kWaitedFlush, kFirstWaitedGiven};
  std::optional<bool> hasDevice_;
  // When the device was last asked whether it still writes, or given what gathered.
  Clock::time_point lastAsked_{};
};

}  // namespace kit
