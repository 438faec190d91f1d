#pragma once

#include <QListWidget>
#include <functional>
#include <vector>

#include "kit/widgets/file_list_box.h"
#include "qt_peer.h"

namespace kit::qt {

// A list widget that says when a person's click, drag or key has been handled, and what it was.
class InputListWidget : public QListWidget {
 public:
  explicit InputListWidget(QWidget* parent) : QListWidget(parent) {}

  // Told after each input.
  std::function<void(const ListInput& input)> OnInputHandled;

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  void InputHandled(const ListInput& input);
};

// The file list with extended selection. Each input event goes to the control as it came, with
// the selection that the widget made of it; the control decides what it means. The control's
// own changes are shown without being reported back.
class FileListBoxPeer : public WidgetPeer<InputListWidget> {
 public:
  explicit FileListBoxPeer(TFileListBox& list);

 protected:
  void ShowOwn(Aspect aspect) override;

 private:
  void ShowItems();
  void ShowSelection();
  void ReportSelection(const ListInput& input);
  void ShowItemDescription(bool tell);
  std::vector<bool> WidgetSelection() const;

  TFileListBox& list_;
  int describedRow_ = -1;
  int heardRow_ = -1;
};

}  // namespace kit::qt
