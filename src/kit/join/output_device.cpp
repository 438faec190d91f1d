#include "output_device.h"

#include <algorithm>
#include <thread>
#include <utility>

namespace kit {

namespace {

using std::chrono::microseconds;

// A wait for all this quick lets twice as much gather; one this slow, less.
constexpr microseconds kQuickWait{2000};
constexpr microseconds kSlowWait{8000};
// After a slow wait, what gathers is what the device took in this time.
constexpr microseconds kAimedWait{4000};

}  // namespace

bool OutputDevice::WaitedUntil(const std::function<bool()>& done) {
  const auto waitEnd = std::chrono::steady_clock::now() + kLongestWait;
  while (!done()) {
    if (std::chrono::steady_clock::now() >= waitEnd) return false;
    std::this_thread::sleep_for(kWaitSlice);
  }
  return true;
}

bool OutputDevice::StillWriting() {
  if (givenTo_ <= givenFrom_) return false;
  return output_.StillWriting(givenFrom_, givenTo_ - givenFrom_).value_or(false);
}

bool OutputDevice::HoldsMove() {
  if (gathered_ < kMostGathered) return false;
  return !WaitedUntil([this] { return !StillWriting(); });
}

void OutputDevice::Moved(std::size_t moved, std::size_t asked) {
  gathered_ += moved;
  if (moved == 0) return;
  const bool waitsForAll = output_.WriteBackWaitsForAll();
  if (gathered_ < GivenAfter(asked, waitsForAll)) return;
  if (!waitsForAll && StillWriting()) return;
  const std::size_t given = gathered_;
  const auto start = std::chrono::steady_clock::now();
  Give();
  if (waitsForAll) {
    waitedGiven_ = NextWaitedGiven(waitedGiven_, std::chrono::steady_clock::now() - start, given);
  }
}

void OutputDevice::Give() {
  output_.WriteBack();
  givenFrom_ = output_.Written() - static_cast<ByteCount>(std::exchange(gathered_, 0));
  givenTo_ = output_.Written();
}

std::size_t OutputDevice::NextWaitedGiven(std::size_t given, std::chrono::nanoseconds duration,
                                          std::size_t bytes) {
  if (bytes == 0) return given;
  if (duration < kQuickWait) return std::min(given * 2, kMostWaitedGiven);
  if (duration <= kSlowWait) return given;
  const double share = std::chrono::duration<double>(kAimedWait) / duration;
  const auto aimed = static_cast<std::size_t>(static_cast<double>(bytes) * share);
  return std::clamp(aimed, kLeastGiven, std::max(given / 2, kLeastGiven));
}

bool OutputDevice::Draining() {
  if (flushing_) return DrainFlush();
  if (!WaitedUntil([this] { return !StillWriting(); })) return true;
  if (gathered_ > 0 && output_.StillWriting(0, output_.Written()).has_value()) {
    Give();
    return true;
  }
  // What is left is the flush itself, which some systems make while the caller goes on.
  flushing_ = output_.StartFlush();
  flushingAt_ = output_.Written();
  return flushing_;
}

bool OutputDevice::DrainFlush() {
  const bool done = WaitedUntil([this] {
    flushing_ = output_.Flushing();
    return !flushing_;
  });
  if (done) flushedAt_ = flushingAt_;
  return !done;
}

void OutputDevice::Flush() {
  output_.Flush(flushedAt_ == output_.Written());
}

}  // namespace kit
