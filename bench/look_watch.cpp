/*
 * Each wake of the current thread's event dispatcher closes one gap and opens the next, so that
 * dispatcher must exist before construction and Start must come before the figures are read.
 */
#include "look_watch.h"

#include <QAbstractEventDispatcher>
#include <QObject>
#include <algorithm>
#include <stdexcept>

namespace {

constexpr std::chrono::milliseconds kFrame{16};

}  // namespace

namespace bench {

LookWatch::LookWatch() {
  QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance();
  if (dispatcher == nullptr) throw std::runtime_error("no event dispatcher to watch");
  connection_ = QObject::connect(dispatcher, &QAbstractEventDispatcher::awake, [this] { Look(); });
}

LookWatch::~LookWatch() {
  QObject::disconnect(connection_);
}

void LookWatch::Start() {
  watching_ = true;
  last_ = Clock::now();
  longest_ = {};
  longGaps_ = 0;
  gaps_ = 0;
}

void LookWatch::Stop() {
  // Must run before watching_ clears, or the final gap would be dropped; a second Stop adds
  // nothing.
  Look();
  watching_ = false;
}

void LookWatch::Look() {
  if (watching_) EndGap();
}

void LookWatch::EndGap() {
  const Clock::time_point now = Clock::now();
  longest_ = std::max(longest_, now - last_);
  // A gap of exactly 16 ms is not counted as long.
  if (now - last_ > kFrame) ++longGaps_;
  ++gaps_;
  last_ = now;
}

double LookWatch::LongestGapMilliseconds() const {
  return std::chrono::duration<double, std::milli>(longest_).count();
}

}  // namespace bench
