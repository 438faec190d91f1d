#include "qt_window_test.h"

#include <QGuiApplication>
#include <QTest>
#include <cstdlib>

namespace test {

TFormMain& QtWindowTest::StartWindow() {
  return StartWindow([](FaultyFileSystem&) {});
}

TFormMain& QtWindowTest::StartWindow(const std::function<void(FaultyFileSystem&)>& prepare) {
  // Real widgets without a display; a person watching may set another platform.
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  CreateWindow(prepare);
  FormMain->Show();
  if (!QTest::qWaitForWindowActive(&Window())) ADD_FAILURE() << "the window never became active";
  return *FormMain;
}

void QtWindowTest::Press(Qt::Key key, Qt::KeyboardModifiers modifiers) {
  // The program's window has the keyboard, and Qt hands keys on to an open drop-down list. (The
  // offscreen platform would leave the focus with a list's window once the list has closed.)
  QTest::keyClick(Window().windowHandle(), key, modifiers);
}

void QtWindowTest::Click(QWidget& widget) {
  QTest::mouseClick(&widget, Qt::LeftButton);
}

void QtWindowTest::ClickRow(QListWidget& list, int row, Qt::KeyboardModifiers modifiers) {
  const QPoint centre = list.visualItemRect(list.item(row)).center();
  QTest::mouseClick(list.viewport(), Qt::LeftButton, modifiers, centre);
}

void QtWindowTest::DoubleClickRow(QListWidget& list, int row) {
  const QPoint centre = list.visualItemRect(list.item(row)).center();
  // A double click follows a click, as it does by hand.
  QTest::mouseClick(list.viewport(), Qt::LeftButton, Qt::NoModifier, centre);
  QTest::mouseDClick(list.viewport(), Qt::LeftButton, Qt::NoModifier, centre);
}

}  // namespace test
