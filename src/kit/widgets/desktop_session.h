#pragma once

#include <chrono>
#include <memory>
#include <string>
#include <utility>

#include "kit/join/run_end.h"
#include "peer.h"

namespace kit {

// A run as the desktop sees it: the machine stays awake from its start to its end, its progress
// shows where the desktop shows progress and follows the whole run's percentage, marked as in
// trouble from the first failure reported until the run ends, and a long run that ends while the
// user works in another window ends with a notification naming the output.
class DesktopSession {
 public:
  // The title names the program in its notifications.
  explicit DesktopSession(std::unique_ptr<DesktopPeer> peer, std::string title = {});
  DesktopSession(const DesktopSession&) = delete;
  DesktopSession& operator=(const DesktopSession&) = delete;
  // A run still going when the program ends lets the machine sleep again.
  ~DesktopSession();

  void RunStarted();
  // The whole run's percentage; only a change is passed on.
  void RunProgressed(int percent);
  // A failure is being reported: the progress is marked until the run ends; outside a run,
  // nothing.
  void RunTroubled();
  void RunEnded(RunEnd end, const std::string& output);
  bool Running() const { return running_; }

  // How long a run must have taken for its end to be worth a notification.
  std::chrono::steady_clock::duration LongRun() const { return longRun_; }
  void SetLongRun(std::chrono::steady_clock::duration longRun) { longRun_ = longRun; }

  void SetTitle(std::string title) { title_ = std::move(title); }

  DesktopPeer& Peer() { return *peer_; }

 private:
  std::unique_ptr<DesktopPeer> peer_;
  std::string title_;
  std::chrono::steady_clock::duration longRun_ = std::chrono::seconds(10);
  std::chrono::steady_clock::time_point started_;
  bool running_ = false;
  int percent_ = 0;
  bool troubled_ = false;
};

// What a notification says of a run's end, naming its output.
std::string EndText(RunEnd end, const std::string& output);

}  // namespace kit
