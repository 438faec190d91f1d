#pragma once

#include <QProgressBar>

#include "../progress_bar.h"
#include "event_pace.h"
#include "qt_peer.h"

namespace kit::qt {

// A progress bar without a text of its own, whose changes screen readers hear at a pace.
class ProgressBarPeer : public WidgetPeer<QProgressBar> {
 public:
  explicit ProgressBarPeer(TProgressBar& bar);

 protected:
  void ShowOwn(Aspect aspect) override;

 private:
  TProgressBar& bar_;
  EventPace valueEvents_;
};

}  // namespace kit::qt
