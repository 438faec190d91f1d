/*
 * Writes each request made of the desktop as a line of text in calls_, in the order of the calls,
 * and keeps awake_ in step with the latest StayAwake or AllowSleep.
 */
#include "headless_desktop.h"

#include "kit/widgets/application.h"

namespace kit::headless {

void HeadlessDesktop::StayAwake(const std::string& /*reason*/) {
  calls_.push_back("awake");
  awake_ = true;
}

void HeadlessDesktop::AllowSleep() {
  calls_.push_back("asleep");
  awake_ = false;
}

void HeadlessDesktop::ShowProgress(int percent, bool troubled) {
  calls_.push_back("progress " + std::to_string(percent) + (troubled ? " troubled" : ""));
}

void HeadlessDesktop::Notify(const std::string& title, const std::string& text) {
  calls_.push_back("notify " + title + "|" + text);
}

HeadlessDesktop& Desktop() {
  // The cast relies on CreateDesktopPeer below making a HeadlessDesktop.
  return static_cast<HeadlessDesktop&>(Application->Desktop().Peer());
}

}  // namespace kit::headless

namespace kit {

std::unique_ptr<DesktopPeer> CreateDesktopPeer(TApplication&) {
  return std::make_unique<headless::HeadlessDesktop>();
}

}  // namespace kit
