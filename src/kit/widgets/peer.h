#pragma once

#include <chrono>
#include <functional>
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
  // Screen readers are to hear the control's state as it is now: a bar's position, a label's
  // text. The control decides when (TProgressBar::ToldPosition, TLabel::ToldCaption).
  Told,
  // The form has moved the focus on (TForm::Focused): its peer puts the toolkit's focus there.
  Focus,
};

// The toolkit's side of one control. It shows the control's state and forwards the user's raw
// input to it (which button went down on which row, a key, a chosen item); the control decides
// what the input means and what events it raises, and when a screen reader hears a change. A
// peer decides none of it and keeps none of the control's state.
class ControlPeer {
 public:
  virtual ~ControlPeer() = default;
  virtual void Changed(Aspect aspect) = 0;
};

enum class MessageIcon { Exclamation, Stop };

// The answers to a box that asks: Cancel goes back, OK goes on.
enum class MessageAnswer { Cancel, Ok };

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
  // Shows a modal box with an OK and a Cancel button, and returns the answer when it is
  // dismissed. Cancel is the default: Enter gives it until the user moves to OK, and Esc and the
  // box's close button give it too, so that no key pressed in haste goes on.
  virtual MessageAnswer AskMessageBox(const MessageRequest& request) = 0;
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
  // The run's progress where the desktop shows it (a taskbar button, a dock's icon), 0 to 100,
  // marked as in trouble or not; each call says both.
  virtual void ShowProgress(int percent, bool troubled) = 0;
  virtual void HideProgress() = 0;
  // Whether the program's window is the one the user works in.
  virtual bool WindowActive() = 0;
  // Tells the user who works elsewhere that something has ended.
  virtual void Notify(const std::string& title, const std::string& text) = 0;
};

// A timer of the toolkit's event loop. Once started, it calls back once from the loop when the
// delay is over, unless it is started again first; destroying it stops it.
class TimerPeer {
 public:
  virtual ~TimerPeer() = default;
  virtual void Start(std::chrono::milliseconds delay) = 0;
};

// Each peer folder defines these; the build links exactly one of them.
std::unique_ptr<ControlPeer> CreatePeer(TControl& control);
// The toolkit's own options from the command line are passed on to it.
std::unique_ptr<ApplicationPeer> CreateApplicationPeer(
    TApplication& application, const std::vector<std::string>& toolkitArguments);
std::unique_ptr<DesktopPeer> CreateDesktopPeer(TApplication& application);
std::unique_ptr<TimerPeer> CreateTimerPeer(std::function<void()> elapsed);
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
