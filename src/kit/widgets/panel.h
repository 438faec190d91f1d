#pragma once

#include "control.h"

namespace kit {

// A raised panel that groups controls: disabling it disables everything on it.
class TPanel : public TControl {
 public:
  TPanel(TControl* parent, const ControlSettings& settings)
      : TControl(parent, ControlKind::Panel, settings) {}
};

}  // namespace kit
