#pragma once

#include "kit/widgets/directory_list_box.h"
#include "window_peer.h"

namespace kit::win32 {

// The path of the current directory and its subdirectories, indented by depth, each with a
// folder drawn before it. A double click opens the highlighted entry; moving the highlight is
// reported to the control, whose Enter opens it.
class DirectoryListBoxPeer : public WindowPeer {
 public:
  explicit DirectoryListBoxPeer(TDirectoryListBox& list);
  void Command(WORD code) override;
  bool DrawItem(const DRAWITEMSTRUCT& item) override;
  void Rescale() override;

 protected:
  void ShowOwn(Aspect aspect) override;

 private:
  TDirectoryListBox& List() const { return static_cast<TDirectoryListBox&>(Control()); }
  void ShowItems();
  void ShowItemHeight();
  int Highlighted() const;
};

}  // namespace kit::win32
