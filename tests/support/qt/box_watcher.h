#pragma once

#include <QMessageBox>
#include <QTimer>
#include <string>
#include <vector>

namespace test {

// A message box as a person saw it before pressing its button.
struct SeenBox {
  std::string caption;
  std::string text;
  QMessageBox::Icon icon = QMessageBox::NoIcon;
  QWidget* owner = nullptr;
  QMessageBox::StandardButtons buttons;
  bool modal = false;
};

// While it lives, notes every message box that comes up and clicks its button, so that a test
// can go on through handlers that show boxes.
class BoxWatcher {
 public:
  BoxWatcher();

  const std::vector<SeenBox>& Boxes() const { return boxes_; }

 private:
  void Look();

  QTimer timer_;
  std::vector<SeenBox> boxes_;
};

}  // namespace test
