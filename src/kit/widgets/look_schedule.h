#pragma once

#include <chrono>

#include "kit/files/frame_budget.h"

namespace kit {

// When a run's call to look at pending events really looks. A look costs a poll of the event
// sources even when nothing waits, and on a real display the painting of what changed and a
// round trip to the server, while a copy asks between every two moves. Looks half a frame apart
// keep any two within a frame of each other, with input, painting and Cancel as prompt as anyone
// can tell.
class LookSchedule {
 public:
  using Clock = std::chrono::steady_clock;
  static constexpr std::chrono::microseconds kInterval = FrameBudget::kLookInterval;

  // Whether a look asked for now would look, without asking.
  bool Ready(Clock::time_point now) const { return lookNext_ || now - last_ >= kInterval; }
  // Whether a look asked for now looks; when it does, the interval starts again from now.
  bool Due(Clock::time_point now);
  // The next look asked for looks, however soon it comes: a handler's first look draws at once
  // the window that the handler has just changed.
  void LookNextTime() { lookNext_ = true; }

 private:
  Clock::time_point last_{};
  bool lookNext_ = true;
};

}  // namespace kit
