/*
 * Keeps a control's state and its place in the window's tree, and tells its peer of changes. A
 * setter returns early on an equal value, else stores the new one before notifying, because the
 * peer is told only which aspect changed. Without a peer, the state changes silently.
 */
#include "control.h"

#include "form.h"

namespace kit {

TControl::TControl(TControl* parent, ControlKind kind, const ControlSettings& settings)
    : parent_(parent),
      kind_(kind),
      name_(settings.Name),
      left_(settings.Left),
      top_(settings.Top),
      width_(settings.Width),
      height_(settings.Height),
      tabOrder_(settings.TabOrder),
      caption_(settings.Caption) {
  // Children are listed in order of construction, and the list does not own them.
  if (parent_ != nullptr) parent_->children_.push_back(this);
}

ControlContext& TControl::Context() const {
  const TControl* control = this;
  while (control->parent_ != nullptr) control = control->parent_;
  // Only the root's context is read, so it must have been set before any control in the window
  // asks for it.
  return *control->context_;
}

void TControl::Notify(Aspect aspect) {
  if (peer_) peer_->Changed(aspect);
}

void TControl::SetBounds(int left, int top, int width, int height) {
  if (left == left_ && top == top_ && width == width_ && height == height_) return;
  left_ = left;
  top_ = top;
  width_ = width;
  height_ = height;
  Notify(Aspect::Bounds);
}

void TControl::SetVisible(bool visible) {
  if (visible == visible_) return;
  visible_ = visible;
  // The flag is already down here, so AcceptsInput answers false by the time the form is told.
  if (!visible) Form().InputRefused(*this);
  Notify(Aspect::Visible);
}

void TControl::SetEnabled(bool enabled) {
  if (enabled == enabled_) return;
  enabled_ = enabled;
  if (!enabled) Form().InputRefused(*this);
  Notify(Aspect::Enabled);
}

bool TControl::AcceptsInput() const {
  // A disabled panel thus refuses input for its controls, although their own flags stay true.
  for (const TControl* control = this; control != nullptr; control = control->parent_) {
    if (!control->visible_ || !control->enabled_) return false;
  }
  return true;
}

void TControl::SetCaption(std::string caption) {
  if (caption == caption_) return;
  caption_ = std::move(caption);
  Notify(Aspect::Caption);
  // The named control derives its accessible name from this caption, so its peer has to hear of
  // the change as well.
  if (names_ != nullptr) names_->Notify(Aspect::AccessibleName);
  CaptionChanged();
}

std::string TControl::AccessibleName() const {
  if (!accessibleName_.empty()) return accessibleName_;
  if (namedBy_ == nullptr) return caption_;
  std::string name = namedBy_->caption_;
  // "Name:" becomes "Name"; only one colon is dropped. The empty check guards back(), which is
  // undefined on an empty string.
  if (!name.empty() && name.back() == ':') name.pop_back();
  return name;
}

void TControl::NameControl(TControl& named) {
  names_ = &named;
  named.namedBy_ = this;
  named.Notify(Aspect::AccessibleName);
}

void TControl::SetAccessibleName(std::string name) {
  if (name == accessibleName_) return;
  accessibleName_ = std::move(name);
  Notify(Aspect::AccessibleName);
}

void TControl::CreatePeers() {
  peer_ = CreatePeer(*this);
  for (TControl* child : children_) child->CreatePeers();
}

void TControl::DestroyPeers() {
  // The reverse of creation order, so no child's peer outlives its parent's.
  for (auto child = children_.rbegin(); child != children_.rend(); ++child) {
    (*child)->DestroyPeers();
  }
  peer_.reset();
}

}  // namespace kit
