#pragma once

#include <chrono>
#include <cstddef>

namespace kit {

// The size of a piece of work (a move of a copy, what a flush puts on the device) learned from
// the rate it goes at, to take about a time budget: the one rule by which a run sizes its work.
// - A size is a power of two within its bounds, so that moves that start aligned stay aligned.
// - Work that took under half the budget grows it at once, by what its rate says and up to four
//   times; work that took over twice the budget shrinks it at once to what its rate does in the
//   budget; work within the band keeps it. The band holds still against the fixed cost that every
//   call pays whatever its size.
// - Work that did less than was asked (the tail of a file, a move cut short to be aligned) is
//   slow only for the call's own cost: quick, it grows the size as any work does; slow, it says
//   nothing.
// - The size carries from one piece of work to the next, one source to the next: one slow move
//   among quick ones shrinks the next, and the quick ones that follow grow it back within a few.
class LearnedSize {
 public:
  struct Bounds {
    std::size_t least;
    std::size_t most;
  };

  LearnedSize(Bounds bounds, std::chrono::nanoseconds budget, std::size_t first);

  std::size_t Size() const { return size_; }
  std::size_t Least() const { return bounds_.least; }
  std::size_t Most() const { return bounds_.most; }
  // Learns from work that was asked to do so much and did so much in that time.
  void Learned(std::size_t asked, std::size_t done, std::chrono::nanoseconds took);
  // Holds the size within new upper bound (a move through a buffer after moves without one).
  void HoldTo(std::size_t most);

 private:
  Bounds bounds_;
  std::chrono::nanoseconds budget_;
  std::size_t size_;
};

// The largest power of two that is no larger than a size, and at least 1.
std::size_t PowerOfTwoWithin(std::size_t size);

}  // namespace kit
