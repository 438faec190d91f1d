/*
 * Asks a LookSchedule at made-up times whether a look is due. The clock is read once for each list
 * of times and the offsets are added to it, so nothing sleeps.
 */
#include "kit/widgets/look_schedule.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using kit::LookSchedule;
using std::chrono::microseconds;
using std::chrono::milliseconds;

// Whether each call, at its time from the start, looked.
std::vector<bool> LooksAt(LookSchedule& schedule, const std::vector<microseconds>& times) {
  const LookSchedule::Clock::time_point start = LookSchedule::Clock::now();
  std::vector<bool> looked;
  for (const microseconds time : times) looked.push_back(schedule.Due(start + time));
  return looked;
}

TEST(LookSchedule, LooksFirstThenAtMostEveryHalfFrame) {
  LookSchedule schedule;
  // The interval is 8 ms from the last look: 7999 microseconds is just short, 8 ms looks, 15 ms is
  // only 7 later. The late look at 40 ms earns no extra one at 41.
  EXPECT_EQ(
      LooksAt(schedule, {microseconds{0}, microseconds{1}, milliseconds{4}, milliseconds{7},
                         microseconds{7999}, milliseconds{8}, milliseconds{9}, milliseconds{15},
                         milliseconds{16}, milliseconds{40}, milliseconds{41}}),
      (std::vector<bool>{true, false, false, false, false, true, false, false, true, true, false}));
}

TEST(LookSchedule, AHandlersFirstLookLooksHoweverSoon) {
  LookSchedule schedule;
  EXPECT_EQ(LooksAt(schedule, {microseconds{0}, microseconds{10}}),
            (std::vector<bool>{true, false}));
  schedule.LookNextTime();
  // Only the first call after it: the ones after wait for the interval again.
  EXPECT_EQ(LooksAt(schedule, {microseconds{0}, microseconds{10}, milliseconds{7}}),
            (std::vector<bool>{true, false, false}));
}

}  // namespace
