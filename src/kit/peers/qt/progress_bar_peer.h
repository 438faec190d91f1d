#pragma once

#include <QProgressBar>

#include "kit/widgets/progress_bar.h"
#include "qt_peer.h"

namespace kit::qt {

// A progress bar without a text of its own. Screen readers hear its value when the bar says so,
// not at each change.
class ProgressBarPeer : public WidgetPeer<QProgressBar> {
 public:
  explicit ProgressBarPeer(TProgressBar& bar);

 protected:
  void ShowOwn(Aspect aspect) override;

 private:
  void ShowPosition();

  TProgressBar& bar_;
};

}  // namespace kit::qt
