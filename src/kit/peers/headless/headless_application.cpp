/*
 * Runs the application without a display. Posted events wait in one queue, which ProcessMessages
 * empties and WaitAndDispatch takes one at a time; message boxes are recorded and handed to a
 * callback, and running timers wait in a list until FireTimers. The factory functions at the end
 * supply these headless objects to the rest of the kit.
 */
#include "headless_application.h"

#include <algorithm>
#include <cstdio>

#include "headless_timer.h"
#include "kit/widgets/application.h"

namespace kit::headless {

void HeadlessApplication::RunQueued() {
  while (!queue_.empty()) {
    // Taken off the queue before it runs, since an event may post others; those run in this same
    // loop.
    std::function<void()> event = std::move(queue_.front());
    queue_.pop_front();
    event();
  }
}

void HeadlessApplication::ProcessMessages() {
  ++pumpCount_;
  // Comes before the queue is run, so events posted by the callback are handled in this same call.
  if (OnPump) OnPump(pumpCount_);
  RunQueued();
}

bool HeadlessApplication::WaitAndDispatch() {
  // With nothing queued, nothing can arrive by waiting, so the message loop is told to end.
  if (queue_.empty()) return false;
  std::function<void()> event = std::move(queue_.front());
  queue_.pop_front();
  event();
  return true;
}

void HeadlessApplication::ShowMessageBox(const MessageRequest& request) {
  boxes_.push_back({request.owner, request.text, request.caption, request.icon});
  if (OnMessageBox) OnMessageBox(boxes_.back());
}

MessageAnswer HeadlessApplication::AskMessageBox(const MessageRequest& request) {
  boxes_.push_back({request.owner, request.text, request.caption, request.icon, true, Answer});
  if (OnMessageBox) OnMessageBox(boxes_.back());
  return Answer;
}

void HeadlessApplication::FireTimers() {
  // The list is emptied first: a timer that starts itself again while firing lands in the new list
  // and waits for the next call.
  const std::vector<HeadlessTimer*> due = std::exchange(runningTimers_, {});
  for (HeadlessTimer* timer : due) timer->Fire();
}

void HeadlessApplication::TimerStarted(HeadlessTimer& timer) {
  // Starting a timer that is already running adds no second entry, so it fires once.
  if (std::find(runningTimers_.begin(), runningTimers_.end(), &timer) == runningTimers_.end()) {
    runningTimers_.push_back(&timer);
  }
}

void HeadlessApplication::TimerGone(HeadlessTimer& timer) {
  std::erase(runningTimers_, &timer);
}

HeadlessApplication& Headless() {
  // The cast holds because CreateApplicationPeer makes this type.
  return static_cast<HeadlessApplication&>(Application->Peer());
}

}  // namespace kit::headless

namespace kit {

std::unique_ptr<ControlPeer> CreatePeer(TControl&) {
  return nullptr;
}

std::unique_ptr<ApplicationPeer> CreateApplicationPeer(TApplication&,
                                                       const std::vector<std::string>&) {
  return std::make_unique<headless::HeadlessApplication>();
}

std::unique_ptr<TimerPeer> CreateTimerPeer(std::function<void()> elapsed) {
  return std::make_unique<headless::HeadlessTimer>(std::move(elapsed));
}

std::vector<std::string> ProgramArguments(int count, char** arguments) {
  std::vector<std::string> words;
  // Starts at 1 to leave out the program's own name.
  for (int index = 1; index < count; ++index) words.emplace_back(arguments[index]);
  return words;
}

ToolkitOptionList ToolkitOptions() {
  return {};
}

void WriteText(TextStream stream, std::string_view text) {
  FILE* const file = stream == TextStream::Output ? stdout : stderr;
  std::fwrite(text.data(), 1, text.size(), file);
  std::fflush(file);
}

}  // namespace kit
