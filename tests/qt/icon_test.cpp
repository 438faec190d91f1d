#include <QApplication>
#include <QImage>
#include <QSet>

#include "qt_window_test.h"

namespace {

using test::QtWindowTest;

// Premultiplied, so that every transparent pixel compares alike whatever its colour.
QImage Pixels(const QImage& image) {
  return image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

// How many pixels differ; images of other sizes differ everywhere.
int Differences(const QImage& a, const QImage& b) {
  if (a.size() != b.size()) return a.width() * a.height() + b.width() * b.height();
  int count = 0;
  for (int y = 0; y < a.height(); ++y) {
    for (int x = 0; x < a.width(); ++x) {
      if (a.pixel(x, y) != b.pixel(x, y)) ++count;
    }
  }
  return count;
}

TEST_F(QtWindowTest, WindowAndApplicationShowTheProgramsOwnIcon) {
  StartWindow();
  const QImage drawing = Pixels(QImage(PLYWELD_SOURCE_DIR "/data/plyweld.xpm"));
  ASSERT_EQ(drawing.size(), QSize(32, 32));

  QSet<QRgb> colours;
  for (int y = 0; y < drawing.height(); ++y) {
    for (int x = 0; x < drawing.width(); ++x) colours.insert(drawing.pixel(x, y));
  }
  EXPECT_LE(colours.size(), 16);
  // The picture the desktop installs is the drawing.
  EXPECT_EQ(Differences(Pixels(QImage(PLYWELD_SOURCE_DIR "/data/plyweld.png")), drawing), 0);

  EXPECT_EQ(Differences(Pixels(QApplication::windowIcon().pixmap(32, 32).toImage()), drawing), 0);
  EXPECT_EQ(Differences(Pixels(Window().windowIcon().pixmap(32, 32).toImage()), drawing), 0);
}

}  // namespace
