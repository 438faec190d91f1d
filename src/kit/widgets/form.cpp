/*
 * Walks the tree of controls below a window, and carries through it what concerns the window as a
 * whole: loading, announcements, Esc and the tab order. Two recursive walks serve this, one sorted
 * by tab order for the focus, one in plain child order for the rest. State changes are stored
 * first and then told to the peer through Notify.
 */
#include "form.h"

#include <algorithm>

#include "bit_button.h"

namespace kit {

// A control's form is the root of its parents; defined here, where a form is known whole.
TForm& TControl::Form() {
  TControl* control = this;
  while (control->Parent() != nullptr) control = control->Parent();
  // The cast holds only while every root is a TForm; a control without a parent must be one.
  return static_cast<TForm&>(*control);
}

const TForm& TControl::Form() const {
  return const_cast<TControl*>(this)->Form();
}

namespace {

void CollectInTabOrder(const TControl& parent, std::vector<TControl*>& controls) {
  std::vector<TControl*> children = parent.Controls();
  // Sorts a copy, so the parent's own order stays; controls with equal tab orders keep that order.
  std::stable_sort(children.begin(), children.end(),
                   [](TControl* a, TControl* b) { return a->TabOrder() < b->TabOrder(); });
  for (TControl* child : children) {
    controls.push_back(child);
    CollectInTabOrder(*child, controls);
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
  // Peers go first, while their controls still exist; then the last created control goes first, so
  // children precede parents created before them.
  DestroyPeers();
  while (!components_.empty()) components_.pop_back();
}

void TForm::SetHeight(int height) {
  if (height == height_) return;
  height_ = height;
  Notify(Aspect::Bounds);
}

std::vector<TControl*> TForm::ControlsInTabOrder() const {
  std::vector<TControl*> controls;
  CollectInTabOrder(*this, controls);
  return controls;
}

std::vector<TControl*> TForm::TabOrderedControls() const {
  std::vector<TControl*> stops = ControlsInTabOrder();
  // Filtered after the walk, so stops inside a container that is no stop itself remain.
  std::erase_if(stops, [](const TControl* control) { return !control->TabStop(); });
  return stops;
}

TBitBtn* TForm::CancelButton() const {
  TBitBtn* found = nullptr;
  ForEachControl(*this, [&found](TControl& control) {
    // The first match in child order wins, whatever its tab order.
    if (found != nullptr || control.KindOfControl() != ControlKind::BitButton) return;
    auto& button = static_cast<TBitBtn&>(control);
    if (button.Cancel()) found = &button;
  });
  return found;
}

void TForm::Loaded() {
  ForEachControl(*this, [](TControl& control) { control.Loaded(); });
}

void TForm::Announce(std::string text) {
  if (text == announcement_) return;
  announcement_ = std::move(text);
  ForEachControl(*this, [](TControl& control) { control.AnnouncementMade(); });
}

void TForm::Show() {
  // The focus is chosen before the peer shows the window; one already set stays.
  if (focused_ == nullptr) focused_ = FirstFocusable();
  Notify(Aspect::Visible);
}

void TForm::UserEscape() {
  bool kept = false;
  ForEachControl(*this, [&kept](TControl& control) {
    // Every control is asked, even after one has kept the key, since asking is what closes an open
    // list.
    if (control.UserEscapeKept()) kept = true;
  });
  if (kept) return;
  if (TBitBtn* button = CancelButton()) button->UserClick();
}

void TForm::UserClose() {
  Context().Terminate();
}

}  // namespace kit
