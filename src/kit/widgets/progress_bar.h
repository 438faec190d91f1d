#pragma once

#include <cstdint>

#include "control.h"
#include "screen_reader_pace.h"

namespace kit {

// A bar that shows a position from Min to Max; positions outside are shown as the nearer end.
// Screen readers hear of its position at a pace.
class TProgressBar : public TControl {
 public:
  TProgressBar(TControl* parent, const ControlSettings& settings);

  int Min() const { return 0; }
  int Max() const { return 100; }
  int Position() const { return position_; }
  void SetPosition(std::int64_t position);
  // The position that screen readers were last told of.
  int ToldPosition() const { return toldPosition_; }

 private:
  int position_ = 0;
  int toldPosition_ = 0;
  ScreenReaderPace positionPace_;
};

}  // namespace kit
