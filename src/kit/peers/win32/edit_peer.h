#pragma once

#include "kit/widgets/edit.h"
#include "window_peer.h"

namespace kit::win32 {

// A one-line edit field; what the user types goes to the control as it is typed.
class EditPeer : public WindowPeer {
 public:
  explicit EditPeer(TEdit& edit);
  void Command(WORD code) override;

 protected:
  void ShowOwn(Aspect aspect) override;

 private:
  TEdit& Edit() const { return static_cast<TEdit&>(Control()); }
};

}  // namespace kit::win32
