#pragma once

#include <QElapsedTimer>
#include <QTimer>
#include <QWidget>
#include <functional>

namespace kit::qt {

// Tells screen readers of a widget's new value at most once an interval, the newest value last.
// A screen reader asks the program about each value event, and while a run copies, the program
// answers only between moves: told of every change, it falls ever further behind, and keys wait
// for it.
class ValueEventPace {
 public:
  static constexpr int kIntervalMilliseconds = 250;

  explicit ValueEventPace(QWidget& widget);

  // Makes a change of the widget's value, told at once or held back to the end of the interval.
  void Change(const std::function<void()>& change);

 private:
  // Whether a value event may go now; else the newest value is told once the interval is over.
  bool Admit();
  void TellNewest();

  QWidget& widget_;
  QElapsedTimer sinceTold_;
  QTimer pending_;
};

}  // namespace kit::qt
