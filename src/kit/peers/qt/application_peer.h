#pragma once

#include <QApplication>
#include <memory>
#include <string>
#include <vector>

#include "kit/widgets/peer.h"

namespace kit::qt {

// The application on Qt: its event loop and its message boxes. The application object decides
// when the program ends, so no window's closing quits anything by itself.
class ApplicationPeer : public kit::ApplicationPeer {
 public:
  // Qt is given its own options from the command line.
  explicit ApplicationPeer(const std::vector<std::string>& toolkitArguments = {});
  ~ApplicationPeer() override;

  void ProcessMessages() override;
  bool LooksEveryTime() const override { return false; }
  bool WaitAndDispatch() override;
  void Wake() override;
  void ShowMessageBox(const MessageRequest& request) override;
  MessageAnswer AskMessageBox(const MessageRequest& request) override;

 private:
  // QApplication keeps references to its arguments for its whole life: the program's name, then
  // Qt's options.
  std::string programName_;
  std::vector<std::string> words_;
  std::vector<char*> arguments_;
  int argumentCount_ = 0;
  std::unique_ptr<QApplication> application_;
};

}  // namespace kit::qt
