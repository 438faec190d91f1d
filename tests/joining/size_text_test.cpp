/*
 * Checks how byte counts are worded, one at a time and as a pair. A single size is rounded to one
 * decimal of the largest unit that suits it; a pair gets exact bytes added only where rounding
 * makes its two texts equal.
 */
#include "kit/join/size_text.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <utility>

namespace {

using kit::ByteCount;

constexpr ByteCount kKiB = 1024;
constexpr ByteCount kMiB = kKiB << 10;
constexpr ByteCount kGiB = kMiB << 10;
constexpr ByteCount kTiB = kGiB << 10;

// Rounding can carry a size into the next unit: 51 bytes below a MiB is 1023.9502 KiB, which would
// round to 1024.0 and so reads 1 MiB, while 52 below is 1023.949 and stays in KiB. The highest
// count lies one byte under 8 EiB and is rounded up to it.
TEST(SizeText, WholeBytesBelowAKiBThenTheLargestUnitToOneDecimal) {
  const std::pair<ByteCount, const char*> cases[] = {
      {0, "0 bytes"},
      {1, "1 byte"},
      {900, "900 bytes"},
      {1023, "1023 bytes"},
      {1024, "1 KiB"},
      {1075, "1 KiB"},    // 1.0498: rounds down
      {1076, "1.1 KiB"},  // 1.0508: rounds up
      {1536, "1.5 KiB"},
      {8000, "7.8 KiB"},
      {kMiB - 52, "1023.9 KiB"},
      {kMiB - 51, "1 MiB"},  // 1023.95 KiB would read 1024 KiB
      {kMiB, "1 MiB"},
      {16 * kMiB + kMiB / 4, "16.3 MiB"},  // 16.25: half rounds up
      {(std::int64_t{1} << 32) - 1, "4 GiB"},
      {4 * kGiB + kGiB / 2, "4.5 GiB"},
      {2 * kTiB, "2 TiB"},
      {std::numeric_limits<ByteCount>::max(), "8 EiB"},
  };
  for (const auto& [bytes, text] : cases) {
    EXPECT_EQ(kit::SizeText(bytes), text) << bytes;
  }
}

// A total and a limit that would read the same are told apart by their bytes, and only then.
TEST(SizeText, TwoSizesThatReadTheSameShowTheirBytes) {
  // Sizes below a KiB are exact already, so 901 and 900 differ without any addition.
  const struct {
    ByteCount first, second;
    const char* firstText;
    const char* secondText;
  } cases[] = {
      {4 * kGiB + kGiB / 2, (std::int64_t{1} << 32) - 1, "4.5 GiB", "4 GiB"},
      {(std::int64_t{1} << 32) + 100, (std::int64_t{1} << 32) - 1, "4 GiB (4294967396 bytes)",
       "4 GiB (4294967295 bytes)"},
      {8000, 7999, "7.8 KiB (8000 bytes)", "7.8 KiB (7999 bytes)"},
      {1100, 1000, "1.1 KiB", "1000 bytes"},
      {901, 900, "901 bytes", "900 bytes"},
  };
  for (const auto& example : cases) {
    EXPECT_EQ(kit::SizeTextsApart(example.first, example.second),
              std::make_pair(std::string(example.firstText), std::string(example.secondText)))
        << example.first << " and " << example.second;
  }
}

}  // namespace
