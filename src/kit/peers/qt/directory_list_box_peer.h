#pragma once

#include <QListWidget>

#include "kit/widgets/directory_list_box.h"
#include "qt_peer.h"

namespace kit::qt {

// The directory list: the path of the current directory, one level deeper per row, then its
// subdirectories. A double click opens a row; a single click or a key only moves the highlight,
// which the control is told of, and which Enter opens.
class DirectoryListBoxPeer : public WidgetPeer<QListWidget> {
 public:
  explicit DirectoryListBoxPeer(TDirectoryListBox& list);

 protected:
  void ShowOwn(Aspect aspect) override;

 private:
  void ShowItems();

  TDirectoryListBox& list_;
};

}  // namespace kit::qt
