/*
 * Passes what a run wrote on to its device in batches, so that little is left unwritten at the
 * end. HoldsMove comes before a move and Moved after it; then Draining is repeated until it
 * returns false, and Flush finishes. They share the count of bytes gathered and the range last
 * given.
 */
#include "output_device.h"

#include <algorithm>
#include <thread>
#include <utility>

namespace kit {

bool OutputDevice::WaitedUntil(const std::function<bool()>& done) {
  const auto waitEnd = Clock::now() + FrameBudget::kLongestWait;
  while (!done()) {
    if (Clock::now() >= waitEnd) return false;
    std::this_thread::sleep_for(FrameBudget::kWaitSlice);
  }
  return true;
}

bool OutputDevice::HasDevice() {
  if (!hasDevice_) hasDevice_ = output_.HasDevice();
  return *hasDevice_;
}

bool OutputDevice::DeviceLookDue() const {
  return gathered_ >= kMostGathered || Clock::now() - lastAsked_ >= FrameBudget::kDeviceLook;
}

bool OutputDevice::StillWriting() {
  if (givenTo_ <= givenFrom_) return false;
  lastAsked_ = Clock::now();
  // No answer counts as done, so a system that cannot tell never holds a move.
  return output_.StillWriting(givenFrom_, givenTo_ - givenFrom_).value_or(false);
}

bool OutputDevice::HoldsMove() {
  if (gathered_ < kMostGathered || !HasDevice()) return false;
  return !WaitedUntil([this] { return !StillWriting(); });
}

void OutputDevice::Moved(std::size_t moved, std::size_t asked) {
  gathered_ += moved;
  if (moved == 0 || !HasDevice()) return;
  const bool waitsForAll = output_.WriteBackWaitsForAll();
  if (gathered_ < GivenAfter(asked, waitsForAll)) return;
  // The clock is looked at first because StillWriting asks the system and restarts it.
  if (!waitsForAll && (!DeviceLookDue() || StillWriting())) return;
  const std::size_t target = GivenAfter(asked, waitsForAll);
  const std::size_t given = gathered_;
  const auto start = Clock::now();
  Give();
  if (waitsForAll) waitedGiven_.Learned(target, given, Clock::now() - start);
}

void OutputDevice::Give() {
  output_.WriteBack();
  lastAsked_ = Clock::now();
  // With 300 bytes written and 100 of them gathered, the range given is 200 to 300.
  givenFrom_ = output_.Written() - static_cast<ByteCount>(std::exchange(gathered_, 0));
  givenTo_ = output_.Written();
}

bool OutputDevice::Draining() {
  if (flushing_) return DrainFlush();
  if (HasDevice()) {
    if (!WaitedUntil([this] { return !StillWriting(); })) return true;
    // Without an answer there would be nothing to wait on, so the gathered bytes are left to the
    // flush.
    if (gathered_ > 0 && output_.StillWriting(0, output_.Written()).has_value()) {
      Give();
      return true;
    }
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
  // True when the output has not grown since the start of the flush that DrainFlush saw finish;
  // the initial -1 matches no size.
  output_.Flush(flushedAt_ == output_.Written());
}

}  // namespace kit
