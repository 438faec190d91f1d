/*
 * Admits a change when the interval since the last telling is over; otherwise a single timer calls
 * the callback once for all changes held back.
 */
#include "event_pace.h"

namespace kit::qt {

EventPace::EventPace(std::function<void()> tellNewest) : tellNewest_(std::move(tellNewest)) {
  pending_.setSingleShot(true);
  QObject::connect(&pending_, &QTimer::timeout, [this] {
    sinceTold_.start();
    tellNewest_();
  });
}

bool EventPace::Admit() {
  if (pending_.isActive()) return false;
  if (sinceTold_.isValid() && sinceTold_.elapsed() < kIntervalMilliseconds) {
    // A change 100 ms after the last telling waits another 150.
    pending_.start(static_cast<int>(kIntervalMilliseconds - sinceTold_.elapsed()));
    return false;
  }
  sinceTold_.start();
  return true;
}

}  // namespace kit::qt
