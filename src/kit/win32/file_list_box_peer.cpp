/*
 * Shows the model's names and selection in a system list box and sends the user's selection back.
 * Changes of the model come in through ShowOwn and are written to the window, while LBN_SELCHANGE
 * comes in through Command, which reads every row's state instead of working out a single change.
 * Rows are matched by index, so both sides must hold the same list.
 */
#include "file_list_box_peer.h"

#include "../windows/wide_text.h"
#include "display_scale.h"

namespace kit::win32 {

FileListBoxPeer::FileListBoxPeer(TFileListBox& list) : WindowPeer(list) {
  // The system takes this style only when the window is created, so a later change of MultiSelect
  // would need a new window.
  const DWORD selection = list.MultiSelect() ? LBS_EXTENDEDSEL : 0;
  CreateChild(L"LISTBOX", WS_TABSTOP | WS_VSCROLL | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT | selection,
              WS_EX_CLIENTEDGE);
  ShowItemHeight();
  ShowState();
}

void FileListBoxPeer::Rescale() {
  WindowPeer::Rescale();
  // A new font sets the rows to its own height.
  ShowItemHeight();
}

void FileListBoxPeer::ShowItemHeight() {
  ::SendMessageW(Handle(), LB_SETITEMHEIGHT, 0, Scaled(List().ItemHeight(), Dpi()));
}

void FileListBoxPeer::ShowOwn(Aspect aspect) {
  if (aspect == Aspect::Items) ShowItems();
  if (aspect == Aspect::Selection) ShowSelection();
}

void FileListBoxPeer::ShowItems() {
  // Drawing is off while the rows are replaced, so that the list does not repaint for each name.
  // Emptying the list also drops its selection, which is why ShowSelection follows.
  HWND list = Handle();
  ::SendMessageW(list, WM_SETREDRAW, FALSE, 0);
  ::SendMessageW(list, LB_RESETCONTENT, 0, 0);
  for (const std::string& name : List().Items()) {
    ::SendMessageW(list, LB_ADDSTRING, 0, LPARAM(windows::Widen(name).c_str()));
  }
  ::SendMessageW(list, WM_SETREDRAW, TRUE, 0);
  ::InvalidateRect(list, nullptr, TRUE);
  ShowSelection();
}

void FileListBoxPeer::ShowSelection() {
  HWND list = Handle();
  const TFileListBox& model = List();
  const bool multiple = model.MultiSelect();
  for (int index = 0; index < model.Count(); ++index) {
    // For a row that the window does not have the answer is LB_ERR, a negative number, which
    // counts as not selected here.
    const bool shown = ::SendMessageW(list, LB_GETSEL, index, 0) > 0;
    if (shown == model.Selected(index)) continue;
    // LB_SETSEL works only in a multiple-selection list; a single-selection one takes
    // LB_SETCURSEL, which also drops the row selected before.
    if (multiple) {
      ::SendMessageW(list, LB_SETSEL, model.Selected(index), index);
    } else if (model.Selected(index)) {
      ::SendMessageW(list, LB_SETCURSEL, index, 0);
    }
  }
  const int caret = model.ItemIndex();
  if (caret >= 0 && ::SendMessageW(list, LB_GETCARETINDEX, 0, 0) != caret) {
    ::SendMessageW(list, LB_SETCARETINDEX, caret, FALSE);
  }
}

void FileListBoxPeer::Command(WORD code) {
  if (code != LBN_SELCHANGE) return;
  HWND list = Handle();
  const int count = static_cast<int>(::SendMessageW(list, LB_GETCOUNT, 0, 0));
  std::vector<bool> selected(static_cast<std::size_t>(count));
  for (int index = 0; index < count; ++index) {
    selected[index] = ::SendMessageW(list, LB_GETSEL, index, 0) > 0;
  }
  const int caret = count > 0 ? static_cast<int>(::SendMessageW(list, LB_GETCARETINDEX, 0, 0)) : -1;
  // The system says so for every arrow key too; only a press of the mouse is always a click.
  const bool pressed = ::GetKeyState(VK_LBUTTON) < 0;
  // With a different number of rows the indexes would mean other files, so such a selection is not
  // passed on.
  if (count == List().Count()) {
    List().UserSelect(std::move(selected), caret < count ? caret : -1, pressed);
  }
}

}  // namespace kit::win32
