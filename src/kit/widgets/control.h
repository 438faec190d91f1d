#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "control_context.h"
#include "peer.h"

namespace kit {

class TForm;

class TObject {
 public:
  virtual ~TObject() = default;
};

using TNotifyEvent = std::function<void(TObject* Sender)>;

enum class ControlKind {
  Form,
  Panel,
  Label,
  Edit,
  BitButton,
  ProgressBar,
  FileListBox,
  DirectoryListBox,
  DriveComboBox,
};

// How a control is created: its place, size and common settings.
struct ControlSettings {
  std::string Name;
  int Left = 0;
  int Top = 0;
  int Width = 0;
  int Height = 0;
  int TabOrder = 0;
  std::string Caption;
};

// State shared by every control. Setting a value from code raises no user event; it only tells
// the peer when the value really changed.
class TControl : public TObject {
 public:
  TControl(TControl* parent, ControlKind kind, const ControlSettings& settings);
  TControl(const TControl&) = delete;
  TControl& operator=(const TControl&) = delete;

  ControlKind KindOfControl() const { return kind_; }
  const std::string& Name() const { return name_; }
  TControl* Parent() const { return parent_; }
  const std::vector<TControl*>& Controls() const { return children_; }
  TForm& Form();
  // The file system, the delivery of input and the end of the program, as the program gave them
  // to the control's window.
  ControlContext& Context() const;
  const TForm& Form() const;

  int Left() const { return left_; }
  int Top() const { return top_; }
  int Width() const { return width_; }
  virtual int Height() const { return height_; }
  void SetBounds(int left, int top, int width, int height);

  bool Visible() const { return visible_; }
  void SetVisible(bool visible);
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  // Visible and enabled, and so is every parent: only then does input reach the control.
  bool AcceptsInput() const;

  int TabOrder() const { return tabOrder_; }
  // Whether Tab stops at the control.
  virtual bool TabStop() const { return false; }

  const std::string& Caption() const { return caption_; }
  void SetCaption(std::string caption);

  // What a screen reader calls the control. One without a name of its own is known by the
  // label that names it, if any, without the label's closing colon; else by its caption, as a
  // button is.
  std::string AccessibleName() const;
  void SetAccessibleName(std::string name);
  // The label that names this control, or nothing.
  const TControl* NamedBy() const { return namedBy_; }

  ControlPeer* Peer() const { return peer_.get(); }
  // Creates the peers of this control and its children, parents first.
  void CreatePeers();
  // Drops the peers of the children and then this one's.
  void DestroyPeers();
  // Called once the whole window and its peers exist.
  virtual void Loaded() {}
  // The window has announced a new text (TForm::Announcement).
  void AnnouncementMade() { Notify(Aspect::Announcement); }
  // Esc in the window: true when this control keeps it for itself (and has acted on it), so
  // that the cancel button is not clicked as well.
  virtual bool UserEscapeKept() { return false; }
  // Enter while this control has the focus: true when the control keeps it for itself (and has
  // acted on it); otherwise it is left to the toolkit.
  virtual bool UserEnterKept() { return false; }

 protected:
  void Notify(Aspect aspect);
  // Makes this control (a label) the one that names another; nothing undoes the link.
  void NameControl(TControl& named);
  // The context of a window and every control in it.
  void SetContext(ControlContext& context) { context_ = &context; }
  // After the caption has changed and the peer has shown it.
  virtual void CaptionChanged() {}

 private:
  TControl* parent_;
  ControlContext* context_ = nullptr;
  ControlKind kind_;
  std::string name_;
  std::vector<TControl*> children_;
  int left_;
  int top_;
  int width_;
  int height_;
  int tabOrder_;
  bool visible_ = true;
  bool enabled_ = true;
  std::string caption_;
  std::string accessibleName_;
  const TControl* namedBy_ = nullptr;
  TControl* names_ = nullptr;
  std::unique_ptr<ControlPeer> peer_;
};

}  // namespace kit
