#pragma once

#include <windows.h>

#include "kit/widgets/peer.h"

namespace kit::win32 {

// The thread's message queue as the application's event loop, and the system's message boxes.
class ApplicationPeer : public kit::ApplicationPeer {
 public:
  ApplicationPeer();

  void ProcessMessages() override;
  bool LooksEveryTime() const override { return false; }
  bool WaitAndDispatch() override;
  void Wake() override;
  void ShowMessageBox(const MessageRequest& request) override;
  MessageAnswer AskMessageBox(const MessageRequest& request) override;

 private:
  void Dispatch(MSG& message);

  DWORD thread_;
  // A quit message seen while handlers run only ends the loop once they have returned.
  bool quitSeen_ = false;
};

}  // namespace kit::win32
