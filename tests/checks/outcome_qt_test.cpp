// The outcome of a check on the Qt peers: a text longer than the window is wide goes on in lines
// where the file bar was, whole within the window.
#include <QCoreApplication>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

#include "support/file_bytes.h"
#include "support/qt/qt_window_test.h"

namespace {

using test::QtWindowTest;

TEST_F(QtWindowTest, TheOutcomeOfACheckGoesOnInLinesWithinTheWindow) {
  // Three parts of 300,000 "a" and the CRC-32 that zlib gives each, beside a list with a long
  // name that names them.
  for (const char* name : {"clip.001", "clip.002", "clip.003"}) {
    test::WriteBytes(Directory() / name, std::string(300000, 'a'));
  }
  test::WriteBytes(Directory() / "our-summer-holidays-in-the-mountains.sfv",
                   "clip.001 F44EF25F\r\nclip.002 F44EF25F\r\nclip.003 F44EF25F\r\n");
  TFormMain& form = StartWindow();
  auto& list = WidgetOf<QListWidget>(*form.FileListBox);
  ClickRow(list, 0);
  ClickRow(list, 2, Qt::ShiftModifier);
  Click(WidgetOf<QPushButton>(*form.BitBtnJoin));
  QCoreApplication::sendPostedEvents();

  const auto& outcome = WidgetOf<QLabel>(*form.LabelJoining);
  EXPECT_EQ(outcome.text().toStdString(),
            "Checked against our-summer-holidays-in-the-mountains.sfv: the 3 parts match");
  EXPECT_TRUE(outcome.isVisible());
  // Wider than the window on one line; in lines, it fits its width and shows every line.
  EXPECT_GT(outcome.fontMetrics().horizontalAdvance(outcome.text()), Window().width());
  EXPECT_TRUE(Window().rect().contains(outcome.geometry()));
  EXPECT_GE(outcome.height(), outcome.heightForWidth(outcome.width()));
  const auto& joined = WidgetOf<QWidget>(*form.ProgressBarJoined);
  EXPECT_LE(outcome.geometry().bottom(), joined.geometry().top());
}

}  // namespace
