#pragma once

#include <gtest/gtest.h>

#include <QListWidget>
#include <QWidget>
#include <functional>
#include <stdexcept>
#include <string>

#include "app/main.h"
#include "kit/peers/qt/qt_peer.h"
#include "kit/widgets/application.h"
#include "support/window_fixture.h"

namespace test {

// The program's window on Qt peers with real widgets, started in a temporary directory of real
// files that each test writes first. Input goes through the window system as a person's would.
class QtWindowTest : public WindowFixture {
 protected:
  // The program's start-up in the test's directory, up to the window shown and active.
  TFormMain& StartWindow();
  // The same on a file system prepared before the window reads it, for example a slow one.
  TFormMain& StartWindow(const std::function<void(FaultyFileSystem&)>& prepare);
  QWidget& Window() { return WidgetOf<QWidget>(Form()); }

  template <class Widget>
  Widget& WidgetOf(const kit::TControl& control) {
    auto* widget = dynamic_cast<Widget*>(kit::qt::WidgetOf(control));
    if (widget == nullptr) throw std::logic_error("no such widget for " + control.Name());
    return *widget;
  }

  // A key pressed and released while the window is active.
  void Press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
  void Click(QWidget& widget);
  void ClickRow(QListWidget& list, int row, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
  void DoubleClickRow(QListWidget& list, int row);
};

}  // namespace test
