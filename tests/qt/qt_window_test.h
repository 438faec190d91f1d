#pragma once

#include <gtest/gtest.h>

#include <QListWidget>
#include <QWidget>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

#include "app/main.h"
#include "kit/application.h"
#include "kit/qt/qt_peer.h"
#include "support/temporary_directory.h"

namespace test {

// The program's window on Qt peers with real widgets, started in a temporary directory of real
// files that each test writes first. Input goes through the window system as a person's would.
class QtWindowTest : public ::testing::Test {
 protected:
  void TearDown() override;

  const std::filesystem::path& Directory() const { return directory_.Path(); }
  // Writes a file of pattern bytes into the directory and returns its bytes.
  std::string MakeFile(const std::string& name, std::size_t size, unsigned seed = 1);
  // The full path the window builds for a name in the directory it started in.
  std::string FullPath(const std::string& name) const;

  // The program's start-up in the test's directory, up to the window shown and active.
  TFormMain& StartWindow();
  TFormMain& Form() { return *FormMain; }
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

 private:
  TemporaryDirectory directory_;
  std::filesystem::path startDirectory_;
  std::unique_ptr<kit::TApplication> application_;
};

}  // namespace test
