#pragma once

#include <QApplication>
#include <array>
#include <memory>
#include <string>

#include "../peer.h"

namespace kit::qt {

// The application on Qt: its event loop and its message boxes. The application object decides
// when the program ends, so no window's closing quits anything by itself.
class ApplicationPeer : public kit::ApplicationPeer {
 public:
  ApplicationPeer();
  ~ApplicationPeer() override;

  void ProcessMessages() override;
  bool LooksEveryTime() const override { return false; }
  bool WaitAndDispatch() override;
  void Wake() override;
  void ShowMessageBox(const MessageRequest& request) override;

 private:
  // QApplication keeps references to its arguments for its whole life.
  std::string programName_;
  int argumentCount_ = 1;
  std::array<char*, 2> arguments_{};
  std::unique_ptr<QApplication> application_;
};

}  // namespace kit::qt
