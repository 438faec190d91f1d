#pragma once

#include <string>
#include <vector>

#include "kit/widgets/peer.h"

namespace kit::headless {

// A desktop that records what the program asked of it, one line per call ("awake", "progress 40",
// "progress 40 troubled", "hidden", "asleep", "notify <title>|<text>"), with a window as active as
// a test says.
class HeadlessDesktop : public DesktopPeer {
 public:
  void StayAwake(const std::string& reason) override;
  void AllowSleep() override;
  void ShowProgress(int percent, bool troubled) override;
  void HideProgress() override { calls_.push_back("hidden"); }
  bool WindowActive() override { return active_; }
  void Notify(const std::string& title, const std::string& text) override;

  void SetWindowActive(bool active) { active_ = active; }
  const std::vector<std::string>& Calls() const { return calls_; }
  void ClearCalls() { calls_.clear(); }
  // Whether the machine is being kept awake now.
  bool Awake() const { return awake_; }

 private:
  std::vector<std::string> calls_;
  bool active_ = true;
  bool awake_ = false;
};

// The headless desktop of the running application.
HeadlessDesktop& Desktop();

}  // namespace kit::headless
