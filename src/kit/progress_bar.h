#pragma once

#include <cstdint>

#include "control.h"

namespace kit {

// A bar that shows a position from Min to Max; positions outside are shown as the nearer end.
class TProgressBar : public TControl {
 public:
  TProgressBar(TControl* parent, const ControlSettings& settings)
      : TControl(parent, ControlKind::ProgressBar, settings) {}

  int Min() const { return 0; }
  int Max() const { return 100; }
  int Position() const { return position_; }
  void SetPosition(std::int64_t position) {
    const int clamped = position < Min() ? Min() : position > Max() ? Max() : int(position);
    if (clamped == position_) return;
    position_ = clamped;
    Notify(Aspect::Position);
  }

 private:
  int position_ = 0;
};

}  // namespace kit
