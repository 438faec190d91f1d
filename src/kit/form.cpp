/*
 * Walks a form's tree of controls to collect tab stops, find the cancel button and pass on loading
 * and Escape. Both recursive helpers visit a parent before its children, but only the tab stop one
 * sorts siblings first. Changes of height and showing go out through Notify, and closing the form
 * ends the application.
 */
#include "form.h"

#include <algorithm>

#include "application.h"
#include "bit_button.h"
#include "drive_combo_box.h"

namespace kit {

namespace {

void CollectTabStops(const TControl& parent, std::vector<TControl*>& stops) {
  std::vector<TControl*> children = parent.Controls();
  // Stable, so siblings with equal tab orders stay as Controls() lists them: orders 1, 0, 1 give
  // second, first, third.
  std::stable_sort(children.begin(), children.end(),
                   [](TControl* a, TControl* b) { return a->TabOrder() < b->TabOrder(); });
  for (TControl* child : children) {
    if (child->TabStop()) stops.push_back(child);
    CollectTabStops(*child, stops);
  }
}

template <class Visit>
void ForEachControl(const TControl& parent, const Visit& visit) {
  for (TControl* child : parent.Controls()) {
    visit(*child);
    ForEachControl(*child, visit);
  }
}

}  // namespace

TForm::TForm(const FormSettings& settings)
    : TControl(nullptr, ControlKind::Form,
               {.Name = settings.Name,
                .Width = settings.ClientWidth,
                .Height = settings.ClientHeight,
                .Caption = settings.Caption}),
      height_(settings.ClientHeight + kDialogFrameHeight),
      fontName_(settings.FontName),
      fontHeight_(settings.FontHeight) {}

TForm::~TForm() {
  // Peers go while the components still exist; the components then go from the back, the last one
  // first.
  DestroyPeers();
  while (!components_.empty()) components_.pop_back();
}

void TForm::SetHeight(int height) {
  if (height == height_) return;
  height_ = height;
  Notify(Aspect::Bounds);
}

std::vector<TControl*> TForm::TabOrderedControls() const {
  std::vector<TControl*> stops;
  CollectTabStops(*this, stops);
  return stops;
}

TBitBtn* TForm::CancelButton() const {
  TBitBtn* found = nullptr;
  ForEachControl(*this, [&found](TControl& control) {
    auto* button = dynamic_cast<TBitBtn*>(&control);
    // The walk cannot stop early, so the null check keeps the first match.
    if (found == nullptr && button != nullptr && button->Cancel()) found = button;
  });
  return found;
}

void TForm::Loaded() {
  ForEachControl(*this, [](TControl& control) { control.Loaded(); });
}

void TForm::Show() {
  Notify(Aspect::Visible);
}

void TForm::UserEscape() {
  bool closedList = false;
  ForEachControl(*this, [&closedList](TControl& control) {
    auto* combo = dynamic_cast<TDriveComboBox*>(&control);
    if (combo != nullptr && combo->DroppedDown()) {
      combo->UserDropDown(false);
      closedList = true;
    }
  });
  // An Escape that closed a list ends here; only with no list open does it click the cancel
  // button.
  if (closedList) return;
  if (TBitBtn* button = CancelButton()) button->UserClick();
}

void TForm::UserClose() {
  Application->Terminate();
}

}  // namespace kit
