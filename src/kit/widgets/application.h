#pragma once

#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "control_context.h"
#include "desktop_session.h"
#include "kit/files/file_system.h"
#include "kit/files/move_pace.h"
#include "look_schedule.h"
#include "peer.h"

namespace kit {

class TForm;

// The program's one application object: its forms, its message loop and the display of failures
// that no handler caught.
class TApplication : public ControlContext {
 public:
  TApplication();
  TApplication(const TApplication&) = delete;
  TApplication& operator=(const TApplication&) = delete;
  ~TApplication();

  // Connects the application to its toolkit, which is given its own options from the command
  // line.
  void Initialize(const std::vector<std::string>& toolkitArguments = {});

  const std::string& Title() const { return title_; }
  void SetTitle(std::string title);

  // Creates a form and keeps it; the first one created is the main form.
  template <class Form>
  void CreateForm(Form*& reference) {
    auto form = std::make_unique<Form>();
    reference = form.get();
    Adopt(std::move(form));
  }
  TForm* MainForm() const { return forms_.empty() ? nullptr : forms_.front().get(); }

  // Shows the main form and handles events until the application is told to terminate.
  void Run();
  // Handles every pending event, then returns. On a real display it looks at most every half
  // frame, and always at a handler's first call; on headless peers it looks every time.
  void ProcessMessages();
  // Whether ProcessMessages called now would look: what is shown of a run is set for the looks
  // alone, not for every move between them.
  bool LookDue() const;
  // Asks the message loop to end; it ends once no handler is running any more.
  void Terminate() override;
  bool Terminated() const { return terminated_; }

  // Runs input from the user; a failure it raises is shown, and the loop goes on.
  void Deliver(const std::function<void()>& input) override;
  // The display of a failure that no handler caught.
  void ShowException(const std::exception& failure);
  void ShowMessageBox(const MessageRequest& request);
  MessageAnswer AskMessageBox(const MessageRequest& request);

  // How many blocks a copy moves before it lets pending events run.
  MovePace& Pace() { return pace_; }
  // Puts another pace in place, for example a fixed one for a test.
  void SetPace(MovePace pace) { pace_ = pace; }

  kit::FileSystem& FileSystem() { return *fileSystem_; }
  kit::FileSystem& Files() override { return *fileSystem_; }
  // Puts another file system in place, for example one that injects faults.
  void SetFileSystem(std::unique_ptr<kit::FileSystem> fileSystem);
  std::unique_ptr<kit::FileSystem> TakeFileSystem();

  ApplicationPeer& Peer() { return *peer_; }
  // What a run shows in the desktop around the window; there once the application is initialised.
  DesktopSession& Desktop() { return *desktop_; }

 private:
  void Adopt(std::unique_ptr<TForm> form);

  std::string title_;
  bool terminated_ = false;
  LookSchedule looks_;
  MovePace pace_;
  std::unique_ptr<kit::FileSystem> fileSystem_;
  std::unique_ptr<ApplicationPeer> peer_;
  std::unique_ptr<DesktopSession> desktop_;
  std::vector<std::unique_ptr<TForm>> forms_;
};

// The one application object, while it exists.
extern TApplication* Application;

}  // namespace kit
