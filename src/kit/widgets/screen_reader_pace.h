#pragma once

#include <chrono>
#include <functional>
#include <memory>

#include "peer.h"

namespace kit {

// How often screen readers hear of a control's changes: a change is told at once when nothing was
// told for an interval, else once the interval is over, and then only the newest state. A screen
// reader asks the program about each event, and while a run copies, the program answers only
// between moves: told of every change of a bar or of the label naming the file, it falls ever
// further behind, and keys wait for it.
class ScreenReaderPace {
 public:
  static constexpr std::chrono::milliseconds kInterval{250};

  // `tell` tells screen readers of the control's state as it is when called.
  explicit ScreenReaderPace(std::function<void()> tell) : tell_(std::move(tell)) {}

  // The control has changed: told now, or once the interval is over.
  void Changed();

 private:
  void Tell();
  void IntervalOver();

  std::function<void()> tell_;
  // Made at the first change, when the toolkit is there.
  std::unique_ptr<TimerPeer> timer_;
  bool intervalRunning_ = false;
  bool changeWaiting_ = false;
};

}  // namespace kit
