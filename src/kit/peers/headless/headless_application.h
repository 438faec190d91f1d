#pragma once

#include <deque>
#include <functional>
#include <vector>

#include "kit/widgets/peer.h"

namespace kit::headless {

class HeadlessTimer;

// A message box as it would have been shown.
struct ShownBox {
  const TForm* owner = nullptr;
  std::string text;
  std::string caption;
  MessageIcon icon = MessageIcon::Exclamation;
  // A box that asks, with OK and Cancel, and how it was answered.
  bool asks = false;
  MessageAnswer answer = MessageAnswer::Cancel;
};

// An application peer with no display: events are scripted, boxes are recorded and answered: a
// box that tells with OK, one that asks as the test says.
class HeadlessApplication : public ApplicationPeer {
 public:
  void ProcessMessages() override;
  bool LooksEveryTime() const override { return true; }
  bool WaitAndDispatch() override;
  void Wake() override {}
  void ShowMessageBox(const MessageRequest& request) override;
  MessageAnswer AskMessageBox(const MessageRequest& request) override;

  // Queues an event for the message loop or the next ProcessMessages.
  void Post(std::function<void()> event) { queue_.push_back(std::move(event)); }
  // Called inside every ProcessMessages with its number, counting from 1; events may arrive there.
  std::function<void(int pumpNumber)> OnPump;
  // Called while a box is up, before it is answered.
  std::function<void(const ShownBox&)> OnMessageBox;
  // The answer to every box that asks: the default one unless a test says otherwise.
  MessageAnswer Answer = MessageAnswer::Cancel;

  int PumpCount() const { return pumpCount_; }
  const std::vector<ShownBox>& Boxes() const { return boxes_; }
  void ClearBoxes() { boxes_.clear(); }

  // Time stands still here, so that runs repeat exactly: the timers that are running fire only
  // when a test says so, each once, as if their time had come.
  void FireTimers();
  // Kept up to date by the timers themselves.
  void TimerStarted(HeadlessTimer& timer);
  void TimerGone(HeadlessTimer& timer);

 private:
  void RunQueued();

  std::deque<std::function<void()>> queue_;
  std::vector<ShownBox> boxes_;
  std::vector<HeadlessTimer*> runningTimers_;
  int pumpCount_ = 0;
};

// The headless peer of the running application.
HeadlessApplication& Headless();

}  // namespace kit::headless
