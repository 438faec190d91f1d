#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "toolkit_option.h"

namespace kit {

class TApplication;
class TControl;
class TForm;

// What of a control's state has changed, so that its peer can show it.
enum class Aspect {
  Bounds,
  Visible,
  Enabled,
  Caption,
  Text,
  Items,
  Selection,
  Position,
  DroppedDown,
  AccessibleName,
  Announced,
  Announcement,
};

// The toolkit's side of one control: it renders the control's state and turns native input into
// calls on the control. It keeps no state of its own that the control holds.
class ControlPeer {
 public:
  virtual ~ControlPeer() = default;
  virtual void Changed(Aspect aspect) = 0;
};

enum class MessageIcon { Exclamation, Stop };

struct MessageRequest {
  const TForm* owner = nullptr;  // nothing: owned by the application
  std::string text;
  std::string caption;
  MessageIcon icon = MessageIcon::Exclamation;
};

// The toolkit's side of the application: its event queue and its message boxes.
class ApplicationPeer {
 public:
  virtual ~ApplicationPeer() = default;
  // Handles every event waiting in the queue, then returns.
  virtual void ProcessMessages() = 0;
  // Whether the application looks at the queue at every call, however close together. A copy
  // then moves one block per look, so that every block is seen.
  virtual bool LooksEveryTime() const = 0;
  // Waits for events and handles them; false once no event can ever come again.
  virtual bool WaitAndDispatch() = 0;
  // Makes a waiting WaitAndDispatch return, so that the loop sees a request to terminate.
  virtual void Wake() = 0;
  // Shows a modal box with one OK button, and returns when it is dismissed.
  virtual void ShowMessageBox(const MessageRequest& request) = 0;
};

// The desktop around the program, as far as a run shows in it: what keeps the machine awake and
// what shows the run outside the window. Each call does what the system offers and fails silently
// where it offers nothing: none of it is needed for a run.
class DesktopPeer {
 public:
  virtual ~DesktopPeer() = default;
  // Keeps the system from suspending or sleeping when idle until AllowSleep.
  virtual void StayAwake(const std::string& reason) = 0;
  virtual void AllowSleep() = 0;
  // The run's progress where the desktop shows it (a taskbar button, a dock's icon), 0 to 100.
  virtual void ShowProgress(int percent) = 0;
  // The progress shown as in trouble: a failure is being reported.
  virtual void ShowTrouble() = 0;
  virtual void HideProgress() = 0;
  // Whether the program's window is the one the user works in.
  virtual bool WindowActive() = 0;
  // Tells the user who works elsewhere that something has ended.
  virtual void Notify(const std::string& title, const std::string& text) = 0;
};

// Each peer folder defines these; the build links exactly one of them.
std::unique_ptr<ControlPeer> CreatePeer(TControl& control);
// The toolkit's own options from the command line are passed on to it.
std::unique_ptr<ApplicationPeer> CreateApplicationPeer(
    TApplication& application, const std::vector<std::string>& toolkitArguments);
std::unique_ptr<DesktopPeer> CreateDesktopPeer(TApplication& application);
// The words the program was started with after its name, in the layer's text, taken as the
// system hands them over; no toolkit object is needed, so they can be read before any exists.
std::vector<std::string> ProgramArguments(int count, char** arguments);
// The options that the toolkit reads from the command line by itself; none without a toolkit
// that does.
ToolkitOptionList ToolkitOptions();
enum class TextStream { Output, Error };
// Writes text, in the layer's encoding, to standard output or standard error; for a windowed
// program started from a console, which the system gives none, to that console.
void WriteText(TextStream stream, std::string_view text);

}  // namespace kit
