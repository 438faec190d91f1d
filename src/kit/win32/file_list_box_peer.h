#pragma once

#include "../file_list_box.h"
#include "window_peer.h"

namespace kit::win32 {

// A list box of file names with extended selection. The user's selection goes to the control as
// a whole, with the item that has the focus rectangle; the control decides what it means.
class FileListBoxPeer : public WindowPeer {
 public:
  explicit FileListBoxPeer(TFileListBox& list);
  void Command(WORD code) override;
  bool ReturnKey() override { return true; }  // no default button: Enter does nothing here
  void Rescale() override;

 protected:
  void ShowOwn(Aspect aspect) override;

 private:
  TFileListBox& List() const { return static_cast<TFileListBox&>(Control()); }
  void ShowItems();
  void ShowItemHeight();
  void ShowSelection();
};

}  // namespace kit::win32
