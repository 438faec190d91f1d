#include "qt_window_test.h"

#include <QGuiApplication>
#include <QTest>
#include <cstdlib>

#include "support/file_bytes.h"

namespace test {

void QtWindowTest::TearDown() {
  application_.reset();
  FormMain = nullptr;
  if (!startDirectory_.empty()) std::filesystem::current_path(startDirectory_);
}

std::string QtWindowTest::MakeFile(const std::string& name, std::size_t size, unsigned seed) {
  std::string bytes = PatternBytes(size, seed);
  WriteBytes(Directory() / PathOf(name), bytes);
  return bytes;
}

std::string QtWindowTest::FullPath(const std::string& name) const {
  return TextOf(Directory()) + "/" + name;
}

TFormMain& QtWindowTest::StartWindow() {
  // Real widgets without a display; a person watching may set another platform.
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  startDirectory_ = std::filesystem::current_path();
  std::filesystem::current_path(Directory());
  application_ = std::make_unique<kit::TApplication>();
  kit::Application->Initialize();
  kit::Application->SetTitle("Plyweld");
  kit::Application->CreateForm(FormMain);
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
