#include "headless_timer.h"

#include "headless_application.h"
#include "kit/widgets/application.h"

namespace kit::headless {

HeadlessTimer::~HeadlessTimer() {
  // Forms, and their timers, go before the application does; this only keeps a timer that
  // would outlive it from reaching for it.
  if (Application != nullptr) Headless().TimerGone(*this);
}

void HeadlessTimer::Start(std::chrono::milliseconds /*delay*/) {
  Headless().TimerStarted(*this);
}

}  // namespace kit::headless
