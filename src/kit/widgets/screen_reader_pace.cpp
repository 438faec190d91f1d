/*
 * Lets the first change through at once and folds those made during a running interval into one
 * later call.
 */
#include "screen_reader_pace.h"

namespace kit {

void ScreenReaderPace::Changed() {
  if (intervalRunning_) {
    changeWaiting_ = true;
    return;
  }
  Tell();
}

void ScreenReaderPace::Tell() {
  changeWaiting_ = false;
  intervalRunning_ = true;
  if (!timer_) timer_ = CreateTimerPeer([this] { IntervalOver(); });
  timer_->Start(kInterval);
  // Called last, with the flags already set, so a Changed() from inside it waits instead of
  // recursing.
  tell_();
}

void ScreenReaderPace::IntervalOver() {
  intervalRunning_ = false;
  if (changeWaiting_) Tell();
}

}  // namespace kit
