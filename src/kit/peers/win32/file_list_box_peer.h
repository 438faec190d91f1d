#pragma once

#include <optional>

#include "kit/widgets/file_list_box.h"
#include "window_peer.h"

namespace kit::win32 {

// A list box of file names with extended selection. Each input goes to the control as it came (a
// press of a button, on which row; anything else), with the selection that the list box made of
// it and the item with the focus rectangle; the control decides what it means.
class FileListBoxPeer : public WindowPeer {
 public:
  explicit FileListBoxPeer(TFileListBox& list);
  void Command(WORD code) override;
  LRESULT MouseDown(HWND window, UINT message, WPARAM wParam, LPARAM lParam) override;
  void Rescale() override;

 protected:
  void ShowOwn(Aspect aspect) override;

 private:
  TFileListBox& List() const { return static_cast<TFileListBox&>(Control()); }
  void ShowItems();
  void ShowItemHeight();
  void ShowSelection();
  // The row under a point of the list's client area, or -1 where there is none.
  int RowAt(POINT point) const;
  void Report(const ListInput& input);

  // A press that the list box is handling, until it is reported.
  std::optional<ListInput> press_;
};

}  // namespace kit::win32
