#pragma once

#include <QMetaObject>
#include <chrono>

namespace bench {

// The longest time between two looks at pending events while it is watching: from the start
// to the first look, between looks, and from the last look to the stop. A look is the event
// dispatcher waking to process events, which is what input, painting and Cancel wait for.
class LookWatch {
 public:
  LookWatch();
  LookWatch(const LookWatch&) = delete;
  LookWatch& operator=(const LookWatch&) = delete;
  ~LookWatch();

  void Start();
  void Stop();
  double LongestGapMilliseconds() const;
  // Gaps longer than a frame, against all of them.
  long LongGaps() const { return longGaps_; }
  long Gaps() const { return gaps_; }

 private:
  using Clock = std::chrono::steady_clock;
  void Look();
  void EndGap();

  QMetaObject::Connection connection_;
  bool watching_ = false;
  Clock::time_point last_;
  Clock::duration longest_{};
  long longGaps_ = 0;
  long gaps_ = 0;
};

}  // namespace bench
