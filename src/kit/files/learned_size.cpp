#include "learned_size.h"

#include <algorithm>
#include <bit>
#include <cstdint>

namespace kit {

namespace {

// How far one piece of work that went quickly grows the next: what it did, times this.
constexpr std::size_t kMostGrowth = 4;

}  // namespace

std::size_t PowerOfTwoWithin(std::size_t size) {
  return std::bit_floor(std::max<std::size_t>(size, 1));
}

LearnedSize::LearnedSize(Bounds bounds, std::chrono::nanoseconds budget, std::size_t first)
    : bounds_{PowerOfTwoWithin(bounds.least), PowerOfTwoWithin(bounds.most)},
      budget_(budget),
      size_(std::clamp(PowerOfTwoWithin(first), bounds_.least, bounds_.most)) {}

void LearnedSize::Learned(std::size_t asked, std::size_t done, std::chrono::nanoseconds took) {
  if (done == 0) return;
  const bool quick = took * 2 < budget_;
  const bool slow = took > budget_ * 2;
  // Less than was asked is slow for the call's own cost alone: it may grow the size, never
  // shrink it.
  if (!quick && (!slow || done < asked)) return;
  // What goes in the budget at the rate this work went; a time too short to tell is quick.
  const double inBudget = took.count() <= 0
                              ? static_cast<double>(bounds_.most)
                              : static_cast<double>(done) * static_cast<double>(budget_.count()) /
                                    static_cast<double>(took.count());
  const std::size_t rateSays = PowerOfTwoWithin(
      static_cast<std::size_t>(std::min(inBudget, static_cast<double>(bounds_.most))));
  if (quick) {
    const std::size_t reach = PowerOfTwoWithin(done * kMostGrowth);
    size_ = std::max(size_, std::min(rateSays, reach));
  } else {
    size_ = rateSays;
  }
  size_ = std::clamp(size_, bounds_.least, bounds_.most);
}

void LearnedSize::HoldTo(std::size_t most) {
  size_ = std::clamp(std::min(size_, PowerOfTwoWithin(most)), bounds_.least, bounds_.most);
}

}  // namespace kit
