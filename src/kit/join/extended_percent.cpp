/*
 * Works out a percentage as extended floating point would, with integers alone. A part below
 * kPlainPartLimit takes a short way: one integer division, corrected from a table where it comes
 * out exact. Larger parts, and exact results over 100, go through ExactPercent, which chains
 * RoundedQuotient, RoundedHundredfold and Truncated. The table is filled by that same chain at
 * compile time, so the two ways agree.
 */
#include "extended_percent.h"

#include <array>
#include <bit>
#include <limits>

namespace kit {

namespace {

// Just enough of a 128-bit unsigned number for the rare exact path.
struct Wide {
  std::uint64_t high = 0;
  std::uint64_t low = 0;
};

constexpr int BitLength(const Wide& value) {
  return value.high != 0 ? 128 - std::countl_zero(value.high) : 64 - std::countl_zero(value.low);
}

constexpr Wide ShiftLeft(std::uint64_t value, int shift) {
  // A shift of 0 stands apart because the next line would shift right by 64, which is undefined.
  if (shift == 0) return {0, value};
  if (shift < 64) return {value >> (64 - shift), value << shift};
  return {value << (shift - 64), 0};
}

constexpr bool Bit(const Wide& value, int index) {
  return index >= 64 ? ((value.high >> (index - 64)) & 1) != 0 : ((value.low >> index) & 1) != 0;
}

// Multiplies in 32-bit halves: each product by 100 stays below 2^39, so neither overflows, and the
// carry of the low half goes into the high one.
constexpr Wide TimesHundred(std::uint64_t value) {
  const std::uint64_t low32 = value & 0xFFFFFFFFu;
  const std::uint64_t high32 = value >> 32;
  const std::uint64_t lowProduct = low32 * 100;
  const std::uint64_t highProduct = high32 * 100 + (lowProduct >> 32);
  return {highProduct >> 32, (highProduct << 32) | (lowProduct & 0xFFFFFFFFu)};
}

// value / divisor for a quotient that fits 64 bits, with the remainder; divisor below 2^63.
struct Division {
  std::uint64_t quotient = 0;
  std::uint64_t remainder = 0;
};

// Binary long division, one bit of the value at a time from the top. The remainder is below the
// divisor before each doubling, so a divisor below 2^63 keeps it within 64 bits.
constexpr Division Divide(const Wide& value, std::uint64_t divisor) {
  Division result;
  for (int index = BitLength(value) - 1; index >= 0; --index) {
    result.remainder = (result.remainder << 1) | (Bit(value, index) ? 1 : 0);
    result.quotient <<= 1;
    if (result.remainder >= divisor) {
      result.remainder -= divisor;
      result.quotient |= 1;
    }
  }
  return result;
}

// A number significand * 2^-scale with a significand of exactly 64 bits.
struct Extended {
  std::uint64_t significand = 0;
  int scale = 0;
};

// Both arguments must be above 0. The first scale gives a quotient of 63 or 64 bits; one of 63 is
// divided again with one more bit. For 1 of 3, scale 64 leaves the top bit clear, so scale 65 is
// used; its remainder of 2 is over half of 3, and the significand is rounded up.
constexpr Extended RoundedQuotient(std::uint64_t part, std::uint64_t whole) {
  const int partBits = 64 - std::countl_zero(part);
  const int wholeBits = 64 - std::countl_zero(whole);
  int scale = 63 + wholeBits - partBits;
  Division division = Divide(ShiftLeft(part, scale), whole);
  if (division.quotient >> 63 == 0) {
    ++scale;
    division = Divide(ShiftLeft(part, scale), whole);
  }
  const std::uint64_t twiceRemainder = division.remainder << 1;
  std::uint64_t significand = division.quotient;
  if (twiceRemainder > whole || (twiceRemainder == whole && (significand & 1) != 0)) {
    // Rounding up a significand of all ones wraps to 0: the value is then 2^64, written as 2^63
    // with a scale one smaller.
    if (++significand == 0) {
      significand = std::uint64_t{1} << 63;
      --scale;
    }
  }
  return {significand, scale};
}

constexpr Extended RoundedHundredfold(const Extended& value) {
  const Wide product = TimesHundred(value.significand);
  // A significand with its top bit set, times 100, has 70 or 71 bits, so 6 or 7 bits are dropped
  // and rounded.
  const int excess = BitLength(product) - 64;
  if (excess <= 0) return {product.low, value.scale};
  const std::uint64_t significand = (product.low >> excess) | (product.high << (64 - excess));
  const std::uint64_t dropped = product.low & ((std::uint64_t{1} << excess) - 1);
  const std::uint64_t half = std::uint64_t{1} << (excess - 1);
  Extended result{significand, value.scale - excess};
  if (dropped > half || (dropped == half && (significand & 1) != 0)) {
    if (++result.significand == 0) {
      result.significand = std::uint64_t{1} << 63;
      --result.scale;
    }
  }
  return result;
}

constexpr std::int64_t Truncated(const Extended& value) {
  constexpr std::int64_t kLargest = std::numeric_limits<std::int64_t>::max();
  // With the top bit set, a scale of 0 or less means at least 2^63, more than the result can hold,
  // so the largest value is given.
  if (value.scale <= 0) {
    const int shift = -value.scale;
    if (shift >= 63 || (value.significand >> (63 - shift)) != 0) return kLargest;
    return static_cast<std::int64_t>(value.significand << shift);
  }
  // Such a value is below 1, and a shift by 64 would be undefined.
  if (value.scale >= 64) return 0;
  const std::uint64_t whole = value.significand >> value.scale;
  return whole > static_cast<std::uint64_t>(kLargest) ? kLargest : static_cast<std::int64_t>(whole);
}

constexpr std::int64_t ExactPercent(std::uint64_t part, std::uint64_t whole) {
  // Zero has no leading bit to bring to the top of a significand.
  if (part == 0) return 0;
  return Truncated(RoundedHundredfold(RoundedQuotient(part, whole)));
}

// Whether an exact k / 100 loses its last whole percent to the two roundings, for k up to 100.
constexpr std::array<bool, 101> MakeExactLosses() {
  std::array<bool, 101> losses{};
  for (std::uint64_t percent = 0; percent <= 100; ++percent) {
    losses[percent] = ExactPercent(percent, 100) != static_cast<std::int64_t>(percent);
  }
  return losses;
}

constexpr std::array<bool, 101> kExactLosses = MakeExactLosses();

// Below this part, 100 * part / whole lies further from any other whole number than the two
// roundings can move it, so the plain integer quotient is the answer.
constexpr std::uint64_t kPlainPartLimit = std::uint64_t{1} << 55;

}  // namespace

std::int64_t ExtendedPercent(ByteCount part, ByteCount whole) {
  if (whole <= 0) return 100;
  if (part <= 0) return 0;
  const auto unsignedPart = static_cast<std::uint64_t>(part);
  const auto unsignedWhole = static_cast<std::uint64_t>(whole);
  if (unsignedPart < kPlainPartLimit) {
    // Below 2^55 the product stays under 2^62, so it cannot overflow.
    const std::uint64_t hundredfold = unsignedPart * 100;
    const std::uint64_t percent = hundredfold / unsignedWhole;
    if (hundredfold % unsignedWhole != 0) return static_cast<std::int64_t>(percent);
    // The rounded quotient depends on the ratio alone, so one table entry serves every pair with
    // the same exact percentage: 54,272 of 102,400 divides to exactly 53, whose entry is true, and
    // gives 52.
    if (percent <= 100) return static_cast<std::int64_t>(percent) - (kExactLosses[percent] ? 1 : 0);
  }
  return ExactPercent(unsignedPart, unsignedWhole);
}

}  // namespace kit
