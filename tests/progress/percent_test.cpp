#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <random>

#include "kit/join/extended_percent.h"

namespace {

struct PercentCase {
  kit::ByteCount part;
  kit::ByteCount whole;
  std::int64_t percent;
};

TEST(ExtendedPercent, TruncatesTheRoundedProduct) {
  const PercentCase cases[] = {
      {1024, 1050, 97},     // truncated, not rounded
      {54272, 102400, 52},  // 0.53 rounds below itself, so the product falls short of 53
      {1024, 3000, 34},
      {2048, 3000, 68},
      {3000, 3000, 100},
      {0, 5, 0},
      {7, 7, 100},
      {1, 3, 33},
      {2, 3, 66},
      {29, 100, 29},
      {57, 100, 57},  // where double arithmetic falls short
      {3000, 1000, 300},
      {5, 0, 100},  // nothing to do counts as all done
      {std::int64_t{1} << 62, (std::int64_t{1} << 62) + 1, 99},
      {(std::int64_t{1} << 62) + 1, (std::int64_t{1} << 62) + 1, 100},
      {std::numeric_limits<std::int64_t>::max(), std::numeric_limits<std::int64_t>::max(), 100},
  };
  for (const PercentCase& example : cases) {
    EXPECT_EQ(kit::ExtendedPercent(example.part, example.whole), example.percent)
        << example.part << " of " << example.whole;
  }
}

#if (defined(__x86_64__) || defined(__i386__)) && !defined(_WIN32)
// The x87 unit's extended type is the arithmetic that the integer version must reproduce.
std::int64_t HardwarePercent(kit::ByteCount part, kit::ByteCount whole) {
  static_assert(std::numeric_limits<long double>::digits == 64);
  const long double quotient = static_cast<long double>(part) / static_cast<long double>(whole);
  const long double product = quotient * 100.0L;
  return static_cast<std::int64_t>(product);
}

TEST(ExtendedPercent, AgreesWithExtendedHardwareArithmetic) {
  std::mt19937_64 random(20261216);
  for (int trial = 0; trial < 2'000'000; ++trial) {
    const int wholeBits = 1 + static_cast<int>(random() % 62);
    const auto wholeLimit = std::uint64_t{1} << wholeBits;
    const auto whole = static_cast<kit::ByteCount>(1 + random() % (wholeLimit - 1));
    kit::ByteCount part;
    switch (trial % 4) {
      case 0:  // anywhere up to the whole
        part = static_cast<kit::ByteCount>(random() % static_cast<std::uint64_t>(whole + 1));
        break;
      case 1:  // an exact percentage of a whole that is a multiple of 100
        part = (whole / 100) * static_cast<kit::ByteCount>(random() % 101);
        break;
      case 2:  // near the end
        part = whole - static_cast<kit::ByteCount>(random() % 4096 % (whole + 1));
        break;
      default:  // past the end, as for a source that grew
        part = whole + static_cast<kit::ByteCount>(random() % 1'000'000);
        break;
    }
    if (part < 0) part = 0;
    ASSERT_EQ(kit::ExtendedPercent(part, whole), HardwarePercent(part, whole))
        << part << " of " << whole;
  }
}

TEST(ExtendedPercent, AgreesOnEveryExactPercentageOfSmallWholes) {
  for (kit::ByteCount whole = 1; whole <= 3000; ++whole) {
    for (kit::ByteCount part = 0; part <= whole; ++part) {
      ASSERT_EQ(kit::ExtendedPercent(part, whole), HardwarePercent(part, whole))
          << part << " of " << whole;
    }
  }
}
#endif

}  // namespace
