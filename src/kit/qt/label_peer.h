#pragma once

#include <QEvent>
#include <QLabel>
#include <functional>

#include "../label.h"
#include "qt_peer.h"

namespace kit::qt {

// A label that measures itself again when asked by a posted event, before anything is painted.
class FittingLabel : public QLabel {
 public:
  using QLabel::QLabel;
  // Posts the request to measure, unless one is on its way already.
  void FitBeforePainting();
  std::function<void()> OnFit;

 protected:
  bool event(QEvent* event) override;

 private:
  bool fitPosted_ = false;
};

// A label as wide as its text; "&" marks an accelerator unless the label says otherwise. Screen
// readers hear its text when the label says so, not at each change.
class LabelPeer : public WidgetPeer<FittingLabel> {
 public:
  explicit LabelPeer(TLabel& label);

 protected:
  void ShowBounds() override;
  void ShowOwn(Aspect aspect) override;
  void ShowName(const std::function<void()>& change) override;

 private:
  void ShowText();

  TLabel& label_;
};

}  // namespace kit::qt
