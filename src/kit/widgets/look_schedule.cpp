#include "look_schedule.h"

namespace kit {

bool LookSchedule::Due(Clock::time_point now) {
  if (!Ready(now)) return false;
  lookNext_ = false;
  // Counted from the start of a look, so that the look's own time (painting) counts too.
  last_ = now;
  return true;
}

}  // namespace kit
