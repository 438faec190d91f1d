#pragma once

#include <QLineEdit>

#include "kit/widgets/edit.h"
#include "qt_peer.h"

namespace kit::qt {

// A one-line text field; what the user types goes to the control as UTF-8.
class EditPeer : public WidgetPeer<QLineEdit> {
 public:
  explicit EditPeer(TEdit& edit);

 protected:
  void ShowOwn(Aspect aspect) override;

 private:
  TEdit& edit_;
};

}  // namespace kit::qt
