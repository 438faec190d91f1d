#pragma once

#include <QListWidget>
#include <functional>

#include "kit/widgets/directory_list_box.h"
#include "qt_peer.h"

namespace kit::qt {

// A list widget in which Enter opens the highlighted row.
class OpeningListWidget : public QListWidget {
 public:
  explicit OpeningListWidget(QWidget* parent) : QListWidget(parent) {}

  std::function<void(int row)> OnOpen;

 protected:
  void keyPressEvent(QKeyEvent* event) override;
};

// The directory list: the path of the current directory, one level deeper per row, then its
// subdirectories. Double click or Enter opens a row; a single click only moves the highlight.
class DirectoryListBoxPeer : public WidgetPeer<OpeningListWidget> {
 public:
  explicit DirectoryListBoxPeer(TDirectoryListBox& list);

 protected:
  void ShowOwn(Aspect aspect) override;

 private:
  void ShowItems();

  TDirectoryListBox& list_;
};

}  // namespace kit::qt
