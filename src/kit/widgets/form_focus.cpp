// Where the focus of a window is, where Tab takes it, where it goes when its control stops taking
// input, and the Enter that goes to it.
#include <algorithm>

#include "form.h"

namespace kit {

namespace {

bool IsWithin(const TControl& control, const TControl& container) {
  for (const TControl* parent = &control; parent != nullptr; parent = parent->Parent()) {
    if (parent == &container) return true;
  }
  return false;
}

}  // namespace

TControl* TForm::NextFocusable(const TControl* leaving) const {
  return Walk(leaving, false);
}

TControl* TForm::PreviousFocusable(const TControl* leaving) const {
  return Walk(leaving, true);
}

TControl* TForm::Walk(const TControl* leaving, bool backwards) const {
  std::vector<TControl*> stops = TabOrderedControls();
  if (backwards) std::reverse(stops.begin(), stops.end());
  // The walk begins after the last stop that the control leaving holds (its stops are next to
  // one another), or at the first stop when it holds none.
  std::size_t begin = 0;
  for (std::size_t index = 0; leaving != nullptr && index < stops.size(); ++index) {
    if (IsWithin(*stops[index], *leaving)) begin = index + 1;
  }
  for (std::size_t step = 0; step < stops.size(); ++step) {
    TControl* next = stops[(begin + step) % stops.size()];
    const bool left = leaving != nullptr && IsWithin(*next, *leaving);
    if (!left && next->AcceptsInput()) return next;
  }
  return nullptr;
}

void TForm::FocusEntered(TControl* control) {
  focused_ = control;
}

// The window itself disabled or hidden keeps its focus where it is, for when it comes back.
void TForm::InputRefused(const TControl& control) {
  if (&control == this || focused_ == nullptr || !IsWithin(*focused_, control)) return;
  focused_ = NextFocusable(&control);
  Notify(Aspect::Focus);
}

bool TForm::UserEnter(HeldModifiers held) {
  if (!ActsAsDialogKey(held) || focused_ == nullptr || !focused_->AcceptsInput()) return false;
  return focused_->UserEnterKept();
}

}  // namespace kit
