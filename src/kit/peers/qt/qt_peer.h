#pragma once

#include <QApplication>
#include <QString>
#include <QWidget>
#include <memory>
#include <string>

#include "accessibility.h"
#include "control_input.h"
#include "display_text.h"
#include "kit/widgets/control.h"
#include "kit/widgets/dialog_key.h"
#include "kit/widgets/form.h"
#include "kit/widgets/peer.h"
#include "property_events.h"

namespace kit::qt {

// A peer that shows its control as one widget; child controls are shown inside it.
class QtPeer : public ControlPeer {
 public:
  virtual QWidget& NativeWidget() const = 0;
};

// The widget that shows a control, or nullptr when it has none.
QWidget* WidgetOf(const TControl& control);

// The modifiers of a key event, the keypad's mark left out: Enter on the keypad is Enter.
HeldModifiers HeldOf(Qt::KeyboardModifiers modifiers);
Qt::KeyboardModifiers ModifiersOf(HeldModifiers held);

// A peer that owns the widget of a child control and shows what every control has: its place
// and size, visibility, enabled state and whether Tab stops at it.
template <class Native>
class WidgetPeer : public QtPeer {
 public:
  QWidget& NativeWidget() const override { return *native_; }

  void Changed(Aspect aspect) override {
    if (aspect == Aspect::Caption || aspect == Aspect::AccessibleName) {
      ShowName([this, aspect] {
        ShowAccessibleName(*native_, control_);
        ShowOwn(aspect);
      });
      return;
    }
    switch (aspect) {
      case Aspect::Bounds:
        ShowBounds();
        break;
      case Aspect::Visible:
        native_->setVisible(control_.Visible());
        break;
      case Aspect::Enabled:
        native_->setEnabled(control_.Enabled());
        break;
      default:
        ShowOwn(aspect);
        break;
    }
  }

 protected:
  explicit WidgetPeer(TControl& control)
      : control_(control), native_(std::make_unique<Native>(WidgetOf(*control.Parent()))) {
    native_->setObjectName(QString::fromStdString(control.Name()));
    native_->setFocusPolicy(control.TabStop() ? Qt::StrongFocus : Qt::NoFocus);
    native_->setGeometry(control.Left(), control.Top(), control.Width(), control.Height());
    native_->setEnabled(control.Enabled());
    native_->setVisible(control.Visible());
    ShowAccessibleName(*native_, control);
    // The focus coming in and Enter go to the form; the widget owns what watches for them.
    if (control.TabStop()) new ControlInput(control, *native_);
  }

  Native& Widget() const { return *native_; }

  virtual void ShowBounds() {
    native_->setGeometry(control_.Left(), control_.Top(), control_.Width(), control_.Height());
  }
  // What only this kind of control has.
  virtual void ShowOwn(Aspect aspect) = 0;
  // Makes a change of the name and tells screen readers of it.
  virtual void ShowName(const std::function<void()>& change) { ChangeName(*native_, change); }

 private:
  TControl& control_;
  std::unique_ptr<Native> native_;
};

}  // namespace kit::qt
