/*
 * Writes byte counts as short text. SizeText picks the unit by shifting, rounds to tenths in
 * integers and moves up one unit when rounding reaches 1024; SizeTextsApart builds on it and adds
 * exact bytes where rounding hides a difference.
 */
#include "size_text.h"

#include <array>
#include <cstdint>
#include <string_view>

namespace kit {

namespace {

constexpr std::array<std::string_view, 7> kUnits = {"bytes", "KiB", "MiB", "GiB",
                                                    "TiB",   "PiB", "EiB"};

// Tenths of a unit of 2^(10 * power) bytes, rounded half up; in integers, so that no size of 64
// bits loses a byte to floating point.
std::uint64_t TenthsOf(std::uint64_t bytes, int power) {
  // The power must be at least 1, or the shift for the half would be negative. For 1536 bytes and
  // power 1, whole is 1, rest is 512 and (5120 + 512) >> 10 is 5, giving 15 tenths.
  const int shift = 10 * power;
  const std::uint64_t whole = bytes >> shift;
  const std::uint64_t rest = bytes & ((std::uint64_t{1} << shift) - 1);
  const std::uint64_t half = std::uint64_t{1} << (shift - 1);
  return whole * 10 + ((rest * 10 + half) >> shift);
}

std::string ExactText(ByteCount bytes) {
  return std::to_string(bytes) + (bytes == 1 ? " byte" : " bytes");
}

}  // namespace

std::string SizeText(ByteCount bytes) {
  if (bytes < 1024) return ExactText(bytes);
  const auto count = static_cast<std::uint64_t>(bytes);
  int power = 1;
  // Bounded by the last unit, so the shift stays at 60 or less.
  while (power + 1 < static_cast<int>(kUnits.size()) && (count >> (10 * (power + 1))) > 0) {
    ++power;
  }
  std::uint64_t tenths = TenthsOf(count, power);
  // 1023.96 KiB reads as 1 MiB, never as 1024 KiB.
  if (tenths >= 10240 && power + 1 < static_cast<int>(kUnits.size()))
    tenths = TenthsOf(count, ++power);
  std::string text = std::to_string(tenths / 10);
  if (tenths % 10 != 0) {
    text += '.';
    text += static_cast<char>('0' + tenths % 10);
  }
  text += ' ';
  text += kUnits[static_cast<std::size_t>(power)];
  return text;
}

// 10240 and 10241 both read "10 KiB" and so get their bytes added; below 1024 the text is exact
// already.
std::pair<std::string, std::string> SizeTextsApart(ByteCount first, ByteCount second) {
  std::string firstText = SizeText(first);
  std::string secondText = SizeText(second);
  if (firstText == secondText && first != second) {
    if (first >= 1024) firstText += " (" + ExactText(first) + ")";
    if (second >= 1024) secondText += " (" + ExactText(second) + ")";
  }
  return {firstText, secondText};
}

}  // namespace kit
