/*
 * Checks that 1024 of 1050, about 97.52 percent, gives 97, not 98.
 */
#include <gtest/gtest.h>
#include "kit/extended_percent.h"
TEST(Percent, Smoke) {
  EXPECT_EQ(kit::ExtendedPercent(1024, 1050), 97);
}
