#pragma once

#include <QEvent>
#include <QLabel>
#include <functional>

#include "kit/widgets/label.h"
#include "qt_peer.h"

namespace kit::qt {

// A label that takes what changed in it when asked by a posted event, before anything is
// painted.
class PacedLabel : public QLabel {
 public:
  using QLabel::QLabel;
  // Posts the request, unless one is on its way already.
  void ShowBeforePainting();
  std::function<void()> OnShow;

 protected:
  bool event(QEvent* event) override;

 private:
  bool showPosted_ = false;
};

// A label as wide as its text; "&" marks an accelerator unless the label says otherwise. Screen
// readers hear its text when the label says so, not at each change.
class LabelPeer : public WidgetPeer<PacedLabel> {
 public:
  explicit LabelPeer(TLabel& label);
  void Changed(Aspect aspect) override;

 protected:
  void ShowBounds() override;
  void ShowOwn(Aspect aspect) override;
  void ShowName(const std::function<void()>& change) override;

 private:
  void ShowText();
  void ShowPendingText();

  TLabel& label_;
  bool textPending_ = false;
};

}  // namespace kit::qt
