#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace test {

// What the window showed at each look of a run: the expected readings, then only the last of them
// again, for the looks of the run's end, while the output's device takes what it was given (how
// many there are depends on the device).
template <class Reading>
void ExpectReadingsThenTheLastAgain(const std::vector<Reading>& readings,
                                    const std::vector<Reading>& expected) {
  ASSERT_FALSE(expected.empty());
  ASSERT_GE(readings.size(), expected.size()) << testing::PrintToString(readings);
  EXPECT_TRUE(std::equal(expected.begin(), expected.end(), readings.begin()))
      << testing::PrintToString(readings);
  EXPECT_TRUE(std::all_of(readings.begin() + static_cast<std::ptrdiff_t>(expected.size()),
                          readings.end(),
                          [&](const Reading& reading) { return reading == expected.back(); }))
      << testing::PrintToString(readings);
}

}  // namespace test
