#include <QApplication>
#include <QImage>
#include <QImageReader>
#include <QSet>
#include <QString>

#include "support/qt/qt_window_test.h"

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

QImage Drawing() {
  return Pixels(QImage(PLYWELD_SOURCE_DIR "/data/plyweld.xpm"));
}

QImage Rendered(int size) {
  return Pixels(QImage(QString(PLYWELD_ICON_DIRECTORY "/plyweld-%1.png").arg(size)));
}

TEST_F(QtWindowTest, WindowAndApplicationShowTheProgramsOwnIcon) {
  StartWindow();
  const QImage drawing = Drawing();
  ASSERT_EQ(drawing.size(), QSize(32, 32));

  QSet<QRgb> colours;
  for (int y = 0; y < drawing.height(); ++y) {
    for (int x = 0; x < drawing.width(); ++x) colours.insert(drawing.pixel(x, y));
  }
  EXPECT_LE(colours.size(), 16);
  // The picture the desktop installs at the drawing's own size is the drawing.
  EXPECT_EQ(Differences(Rendered(32), drawing), 0);

  EXPECT_EQ(Differences(Pixels(QApplication::windowIcon().pixmap(32, 32).toImage()), drawing), 0);
  EXPECT_EQ(Differences(Pixels(Window().windowIcon().pixmap(32, 32).toImage()), drawing), 0);
}

// Whole multiples repeat each pixel of the drawing; other sizes blend, but keep their size.
TEST(IconSizes, EachSizeIsTheDrawingScaled) {
  const QImage drawing = Drawing();
  for (int factor : {2, 4, 8}) {
    const QImage scaled =
        drawing.scaled(drawing.size() * factor, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    EXPECT_EQ(Differences(Rendered(32 * factor), scaled), 0) << factor;
  }
  for (int size : {16, 48}) EXPECT_EQ(Rendered(size).size(), QSize(size, size)) << size;
  // At half size each pixel is the average of the four it covers: four alike keep their
  // colour, four clear stay clear, and the corner, one black pixel in four, is a quarter opaque.
  const QImage half = Rendered(16);
  EXPECT_EQ(half.pixel(1, 1), drawing.pixel(2, 2));
  EXPECT_EQ(qAlpha(half.pixel(0, 15)), 0);
  EXPECT_EQ(half.pixel(0, 0), qRgba(0, 0, 0, 64));
}

// Windows takes its sizes from one file; the one its windows use at the usual scale is the
// drawing itself.
TEST(IconSizes, TheWindowsIconHoldsTheDrawing) {
  QImageReader reader(PLYWELD_ICON_DIRECTORY "/plyweld.ico");
  QSet<int> sizes;
  QImage image;
  QImage atDrawingSize;
  do {
    ASSERT_TRUE(reader.read(&image)) << reader.errorString().toStdString();
    sizes.insert(image.width());
    if (image.width() == 32) atDrawingSize = Pixels(image);
  } while (reader.jumpToNextImage());
  EXPECT_EQ(sizes, (QSet<int>{16, 32, 48, 256}));
  EXPECT_EQ(Differences(atDrawingSize, Drawing()), 0);
}

}  // namespace
