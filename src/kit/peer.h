#pragma once

#include <memory>
#include <string>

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

// Each peer folder defines these two; the build links exactly one of them.
std::unique_ptr<ControlPeer> CreatePeer(TControl& control);
std::unique_ptr<ApplicationPeer> CreateApplicationPeer(TApplication& application);

}  // namespace kit
