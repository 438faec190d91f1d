/*
 * Drives the file list with simulated mouse and key events, then compares the total in the label,
 * the Join button and the selection the form reports. Both tests run a table of steps on one
 * window. A step starts from the selection the step before it left, so the order of the rows is
 * part of the test.
 */
#include <QTest>
#include <functional>

#include "support/qt/qt_window_test.h"

namespace {

using test::QtWindowTest;

struct Step {
  const char* what;
  std::function<void()> act;
  const char* amount;
  bool joinEnabled;
};

// The total is the sum of the selected sizes: a to c gives 10 + 0 + 2048 = 2058, and taking a out
// again leaves 2048. With the empty b selected alone the total is 0, so Join is disabled although
// a row is selected.
TEST_F(QtWindowTest, ClicksAndKeysSelectFilesAndTheTotalFollows) {
  MakeFile("a.bin", 10);
  MakeFile("b.bin", 0);
  MakeFile("c.bin", 2048);
  MakeFile("d.bin", 700);
  TFormMain& form = StartWindow();
  auto& list = WidgetOf<QListWidget>(*form.FileListBox);
  // The steps address rows by index, so a wrong count has to stop the test here.
  ASSERT_EQ(list.count(), 4);

  const Step steps[] = {
      {"click a", [&] { ClickRow(list, 0); }, "Seleted 10 bytes", true},
      {"shift+click c", [&] { ClickRow(list, 2, Qt::ShiftModifier); }, "Seleted 2058 bytes", true},
      {"ctrl+click a", [&] { ClickRow(list, 0, Qt::ControlModifier); }, "Seleted 2048 bytes", true},
      {"click the empty b", [&] { ClickRow(list, 1); }, "Seleted 0 bytes", false},
      {"down to c", [&] { Press(Qt::Key_Down); }, "Seleted 2048 bytes", true},
      {"shift+down to d", [&] { Press(Qt::Key_Down, Qt::ShiftModifier); }, "Seleted 2748 bytes",
       true},
      {"ctrl+home, ctrl+space adds a",
       [&] {
         // Ctrl+Home moves only the current row and keeps c and d selected; Ctrl+Space then adds
         // a: 2748 + 10 = 2758. Home without Ctrl would select a alone.
         Press(Qt::Key_Home, Qt::ControlModifier);
         Press(Qt::Key_Space, Qt::ControlModifier);
       },
       "Seleted 2758 bytes", true},
      {"end selects d alone", [&] { Press(Qt::Key_End); }, "Seleted 700 bytes", true},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    step.act();
    EXPECT_EQ(form.LabelSelAmount->Caption(), step.amount);
    EXPECT_EQ(form.BitBtnJoin->Enabled(), step.joinEnabled);
    // The total cannot show whether the empty b is selected, so Qt's rows and the form's are
    // compared one by one.
    for (int row = 0; row < list.count(); ++row) {
      EXPECT_EQ(list.item(row)->isSelected(), form.FileListBox->Selected(row)) << "row " << row;
    }
  }
  // The label grew with its text.
  EXPECT_GE(WidgetOf<QWidget>(*form.LabelSelAmount).width(),
            list.fontMetrics().horizontalAdvance("Seleted 700 bytes"));
}

// Only a press of the left button on a row is a click whatever the selection; a press below the
// last row, or with another button, clicks only if Qt's list changed the selection for it. Each
// click measures the selection again.
TEST_F(QtWindowTest, OnlyALeftPressOnARowIsAClickWhateverTheSelection) {
  MakeFile("a.bin", 10);
  MakeFile("b.bin", 20);
  TFormMain& form = StartWindow();
  auto& list = WidgetOf<QListWidget>(*form.FileListBox);
  ASSERT_EQ(list.count(), 2);
  int clicks = 0;
  list.setFocus(Qt::OtherFocusReason);
  // The window's own handler still runs inside the counting one; without it the label would not
  // follow the clicks.
  const kit::TNotifyEvent handler = form.FileListBox->OnClick;
  form.FileListBox->OnClick = [&](kit::TObject* sender) {
    ++clicks;
    handler(sender);
  };
  // In viewport coordinates, as mouseClick on the viewport expects; the check below makes sure the
  // point is inside it.
  const QPoint belowTheRows = list.visualItemRect(list.item(1)).bottomLeft() + QPoint(10, 20);
  ASSERT_TRUE(list.viewport()->rect().contains(belowTheRows));
  const QPoint onTheFirstRow = list.visualItemRect(list.item(0)).center();

  const struct {
    const char* what;
    std::function<void()> act;
    int clicks;
    const char* amount;
  } steps[] = {
      {"left press below the rows, nothing selected",
       [&] { QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, belowTheRows); }, 0,
       "Seleted 0 bytes"},
      {"left press on a", [&] { ClickRow(list, 0); }, 1, "Seleted 10 bytes"},
      {"left press on a again", [&] { ClickRow(list, 0); }, 1, "Seleted 10 bytes"},
      {"ctrl+left press below the rows, which keeps a",
       [&] {
         QTest::mouseClick(list.viewport(), Qt::LeftButton, Qt::ControlModifier, belowTheRows);
       },
       0, "Seleted 10 bytes"},
      {"right press on the selected a",
       [&] { QTest::mouseClick(list.viewport(), Qt::RightButton, {}, onTheFirstRow); }, 0,
       "Seleted 10 bytes"},
      {"right press on b, which Qt selects",
       [&] {
         QTest::mouseClick(list.viewport(), Qt::RightButton, {},
                           list.visualItemRect(list.item(1)).center());
       },
       1, "Seleted 20 bytes"},
  };
  for (const auto& step : steps) {
    SCOPED_TRACE(step.what);
    // Reset for each step, so the table holds the clicks of one step, not a running sum.
    clicks = 0;
    step.act();
    EXPECT_EQ(clicks, step.clicks);
    EXPECT_EQ(form.LabelSelAmount->Caption(), step.amount);
  }
}

}  // namespace
