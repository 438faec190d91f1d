#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <vector>

#include "support/file_bytes.h"
#include "support/qt/qt_window_test.h"

namespace {

using test::QtWindowTest;

TEST_F(QtWindowTest, CloseBoxDuringARunLetsTheRunFinishThenEnds) {
  const std::string first = MakeFile("a&b.bin", 300 * 1024, 1);
  const std::string second = MakeFile("c.bin", 5000, 2);
  TFormMain& form = StartWindow();
  auto& list = WidgetOf<QListWidget>(*form.FileListBox);
  ClickRow(list, 0);
  ClickRow(list, 1, Qt::ShiftModifier);

  // The close box, pressed once the run has begun: the window system asks the window to close.
  bool closedDuringRun = false;
  QTimer::singleShot(0, &Window(), [&] {
    closedDuringRun = !form.PanelStart->Enabled() && form.ProgressBarJoined->Position() < 100;
    Window().windowHandle()->close();
  });
  Click(WidgetOf<QPushButton>(*form.BitBtnJoin));

  EXPECT_TRUE(closedDuringRun);
  EXPECT_TRUE(kit::Application->Terminated());
  EXPECT_TRUE(Window().isVisible());
  EXPECT_EQ(test::ReadBytes(Directory() / "joinedfiles.txt"), first + second);
  EXPECT_EQ(WidgetOf<QPushButton>(*form.BitBtnCancel).text(),
            "Joining complete - close this window");
  EXPECT_EQ(WidgetOf<QProgressBar>(*form.ProgressBarJoined).value(), 100);
  EXPECT_TRUE(WidgetOf<QWidget>(*form.ProgressBarFile).isHidden());
}

TEST_F(QtWindowTest, ARunShowsTheWholeProgressViewAndFileNamesAsTheyAre) {
  MakeFile("a&b.bin", 3000);
  TFormMain& form = StartWindow();
  ClickRow(WidgetOf<QListWidget>(*form.FileListBox), 0);
  Click(WidgetOf<QPushButton>(*form.BitBtnJoin));

  // The client area is what the form's outer height leaves inside a classic frame, so the
  // Cancel button shows whole whatever frame the window manager draws.
  EXPECT_EQ(Window().size(), QSize(313, 353 - kit::kDialogFrameHeight));
  EXPECT_TRUE(Window().rect().contains(WidgetOf<QWidget>(*form.BitBtnCancel).geometry()));
  EXPECT_FALSE(WidgetOf<QWidget>(*form.PanelStart).isEnabled());
  EXPECT_FALSE(WidgetOf<QWidget>(*form.FileListBox).isEnabled());

  // A file name's "&" is shown, not taken as an accelerator.
  const auto& joining = WidgetOf<QLabel>(*form.LabelJoining);
  EXPECT_EQ(joining.text().toStdString(), "Joining file " + FullPath("a&b.bin"));
  EXPECT_EQ(joining.textFormat(), Qt::PlainText);
  // A new text is measured when the window next looks at events, before it is painted.
  QCoreApplication::sendPostedEvents();
  EXPECT_GE(joining.width(), joining.fontMetrics().horizontalAdvance(joining.text()));
}

// Counts the paint events of one widget, and how often the run looked at events meanwhile.
class PaintCounter : public QObject {
 public:
  explicit PaintCounter(QWidget& widget) {
    widget.installEventFilter(this);
    looks_ = QObject::connect(QAbstractEventDispatcher::instance(),
                              &QAbstractEventDispatcher::awake, [this] { ++looks; });
  }
  PaintCounter(const PaintCounter&) = delete;
  PaintCounter& operator=(const PaintCounter&) = delete;
  ~PaintCounter() override { QObject::disconnect(looks_); }

  int paints = 0;
  int looks = 0;

 protected:
  bool eventFilter(QObject* /*watched*/, QEvent* event) override {
    if (event->type() == QEvent::Paint) ++paints;
    return false;
  }

 private:
  QMetaObject::Connection looks_;
};

TEST_F(QtWindowTest, ABarThatMovesSeveralTimesBetweenTwoLooksIsSetAndPaintedOnce) {
  // Moves of 16 KiB: the whole bar passes every percentage within a few looks at events.
  MakeFile("a.bin", 4 * 1024 * 1024, 1);
  TFormMain& form = StartWindow();
  kit::Application->SetPace(kit::MovePace::Fixed(16));
  ClickRow(WidgetOf<QListWidget>(*form.FileListBox), 0);
  auto& bar = WidgetOf<QProgressBar>(*form.ProgressBarJoined);
  std::vector<int> values;
  QObject::connect(&bar, &QProgressBar::valueChanged, [&](int value) { values.push_back(value); });
  PaintCounter counter(bar);
  Click(WidgetOf<QPushButton>(*form.BitBtnJoin));
  QCoreApplication::sendPostedEvents();
  QCoreApplication::processEvents();

  // The bar is set to what each look shows, not at every move between two looks (256 moves
  // here), and it ends full; what was painted is what each look showed.
  EXPECT_LE(values.size(), static_cast<std::size_t>(counter.looks) + 1);
  EXPECT_TRUE(std::is_sorted(values.begin(), values.end()));
  EXPECT_EQ(bar.value(), 100);
  EXPECT_LE(counter.paints, counter.looks + 1);
}

}  // namespace
