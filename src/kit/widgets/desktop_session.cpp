/*
 * Turns the stages of a run into calls on the desktop peer. The running flag guards them, so each
 * StayAwake is matched by one AllowSleep, made by RunEnded or, for a run still going, by the
 * destructor.
 */
#include "desktop_session.h"

namespace kit {

DesktopSession::DesktopSession(std::unique_ptr<DesktopPeer> peer, std::string title)
    : peer_(std::move(peer)), title_(std::move(title)) {}

DesktopSession::~DesktopSession() {
  if (!running_) return;
  peer_->HideProgress();
  peer_->AllowSleep();
}

void DesktopSession::RunStarted() {
  if (running_) return;
  running_ = true;
  started_ = std::chrono::steady_clock::now();
  // Reset before the first display, so nothing of an earlier run shows.
  percent_ = 0;
  troubled_ = false;
  peer_->StayAwake("Joining files");
  peer_->ShowProgress(percent_, troubled_);
}

void DesktopSession::RunProgressed(int percent) {
  if (!running_ || percent == percent_) return;
  percent_ = percent;
  peer_->ShowProgress(percent_, troubled_);
}

void DesktopSession::RunTroubled() {
  if (!running_ || troubled_) return;
  troubled_ = true;
  // The percentage is repeated with the mark: trouble at 40 shows 40 marked, and 41 then stays
  // marked.
  peer_->ShowProgress(percent_, troubled_);
}

void DesktopSession::RunEnded(RunEnd end, const std::string& output) {
  if (!running_) return;
  running_ = false;
  troubled_ = false;
  peer_->HideProgress();
  peer_->AllowSleep();
  // With the default of ten seconds, a run of exactly ten counts as long. The steady clock ignores
  // changes to the system time.
  const bool longRun = std::chrono::steady_clock::now() - started_ >= longRun_;
  if (longRun && !peer_->WindowActive()) {
    peer_->Notify(title_, EndText(end, output));
  }
}

std::string EndText(RunEnd end, const std::string& output) {
  switch (end) {
    case RunEnd::Complete:
      return "Joining complete: " + output;
    case RunEnd::Cancelled:
      return "Joining cancelled: " + output + " keeps what was written";
    case RunEnd::Failed:
      break;
  }
  return "Joining failed: " + output;
}

}  // namespace kit
