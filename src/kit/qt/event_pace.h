#pragma once

#include <QElapsedTimer>
#include <QTimer>
#include <functional>

namespace kit::qt {

// Lets screen readers hear of a widget's changes at most once an interval, the newest state
// last. A screen reader asks the program about each event, and while a run copies, the program
// answers only between moves: told of every change of a bar or of the label naming the file, it
// falls ever further behind, and keys wait for it.
class EventPace {
 public:
  static constexpr int kIntervalMilliseconds = 250;

  // `tellNewest` tells screen readers of the widget's state as it is then.
  explicit EventPace(std::function<void()> tellNewest);

  // Whether a change may be told now. If not, it is made without its event, and the newest
  // state is told once the interval is over.
  bool Admit();

 private:
  std::function<void()> tellNewest_;
  QElapsedTimer sinceTold_;
  QTimer pending_;
};

}  // namespace kit::qt
