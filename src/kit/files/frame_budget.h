#pragma once

#include <chrono>

namespace kit {

// How a run shares a frame of the display (16 ms, sixty a second) between its work and the
// window's, so that two looks at events are never more than a frame apart. Every time a run's
// work is sized to is one of these.
struct FrameBudget {
  static constexpr std::chrono::microseconds kFrame{16000};
  // Between two looks at events that really look: half a frame, so that a look's own work
  // (painting) and a move that overran still leave the next within the frame.
  static constexpr std::chrono::microseconds kLookInterval{8000};
  // What a move of a copy or of a reading back is sized to take.
  static constexpr std::chrono::microseconds kMove{2000};
  // What a flush that waits for all that gathered (Windows' write-back) is sized to take.
  static constexpr std::chrono::microseconds kWaitedFlush{4000};
  // How long a move waits at most for a device still writing, and in slices of how long.
  static constexpr std::chrono::microseconds kLongestWait{4000};
  static constexpr std::chrono::microseconds kWaitSlice{500};
  // How often at most the device of the output is given what gathered, or told of: once a look.
  static constexpr std::chrono::microseconds kDeviceLook = kLookInterval;
};

}  // namespace kit
