#pragma once

#include <functional>

#include "kit/widgets/peer.h"

namespace kit::headless {

// A timer whose time comes only when the headless application fires it.
class HeadlessTimer : public TimerPeer {
 public:
  explicit HeadlessTimer(std::function<void()> elapsed) : elapsed_(std::move(elapsed)) {}
  ~HeadlessTimer() override;
  HeadlessTimer(const HeadlessTimer&) = delete;
  HeadlessTimer& operator=(const HeadlessTimer&) = delete;

  void Start(std::chrono::milliseconds delay) override;
  void Fire() { elapsed_(); }

 private:
  std::function<void()> elapsed_;
};

}  // namespace kit::headless
