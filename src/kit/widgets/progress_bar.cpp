/*
 * Clamps each new position, stores it and notifies at once, while the pace decides when the told
 * position catches up.
 */
#include "progress_bar.h"

namespace kit {

TProgressBar::TProgressBar(TControl* parent, const ControlSettings& settings)
    : TControl(parent, ControlKind::ProgressBar, settings), positionPace_([this] {
        toldPosition_ = position_;
        Notify(Aspect::Told);
      }) {}

void TProgressBar::SetPosition(std::int64_t position) {
  // Compared in 64 bits before narrowing, so 5000000000 becomes 100 instead of wrapping.
  const int clamped = position < Min() ? Min() : position > Max() ? Max() : int(position);
  if (clamped == position_) return;
  position_ = clamped;
  Notify(Aspect::Position);
  positionPace_.Changed();
}

}  // namespace kit
