#include <QElapsedTimer>
#include <QTest>
#include <vector>

#include "kit/widgets/screen_reader_pace.h"
#include "support/qt/qt_window_test.h"

namespace {

using kit::ScreenReaderPace;
using test::QtWindowTest;

struct Told {
  int value;
  qint64 at;  // milliseconds
};

// A bar that changes every 5 ms for a second, as during a run: a screen reader hears of it a few
// times a second, never twice within the interval, and last of all its final value, on the timers
// of Qt's event loop.
TEST_F(QtWindowTest, ChangesAreToldAtMostOnceAnIntervalAndTheNewestLast) {
  MakeFile("a.txt", 1);
  StartWindow();
  QElapsedTimer clock;
  clock.start();
  int current = 0;
  std::vector<Told> told;
  ScreenReaderPace pace([&] { told.push_back({current, clock.elapsed()}); });

  while (clock.elapsed() < 1000) {
    ++current;
    pace.Changed();
    QTest::qWait(5);
  }
  const int last = current;
  const qint64 interval = ScreenReaderPace::kInterval.count();
  QTest::qWait(static_cast<int>(2 * interval));

  ASSERT_GE(told.size(), 3u);
  EXPECT_LE(told.size(), static_cast<std::size_t>(1000 / interval + 2));
  EXPECT_EQ(told.front().value, 1);
  EXPECT_EQ(told.back().value, last);
  for (std::size_t index = 1; index < told.size(); ++index) {
    // Qt's timers may fire up to 5 % early.
    EXPECT_GE(told[index].at - told[index - 1].at, interval * 95 / 100)
        << "between changes " << told[index - 1].value << " and " << told[index].value;
  }
}

}  // namespace
