/*
 * Shows a control's file names in a native list box and reports input on it. Items and selection
 * flow to the window through ShowOwn; the other way, MouseDown and Command decide what kind of
 * input it was, and Report reads the resulting selection and caret back from the window. The two
 * share press_, which is filled before the list box handles a press and emptied by whichever
 * reports it first.
 */
#include "file_list_box_peer.h"

#include <windowsx.h>

#include <utility>

#include "display_scale.h"
#include "kit/text/wide_text.h"

namespace kit::win32 {

FileListBoxPeer::FileListBoxPeer(TFileListBox& list) : WindowPeer(list) {
  const DWORD selection = list.MultiSelect() ? LBS_EXTENDEDSEL : 0;
  // LBS_NOINTEGRALHEIGHT keeps the height the layout gives; otherwise the list box would shrink to
  // a whole number of rows.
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

// Redrawing is off during the refill, so the list does not flicker row by row. The new rows start
// unselected, hence the selection is shown again afterwards.
void FileListBoxPeer::ShowItems() {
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
    const bool shown = ::SendMessageW(list, LB_GETSEL, index, 0) > 0;
    if (shown == model.Selected(index)) continue;
    // LB_SETSEL works only in a list of multiple selection. In the other kind LB_SETCURSEL takes
    // the selection off the old row by itself.
    if (multiple) {
      ::SendMessageW(list, LB_SETSEL, model.Selected(index), index);
    } else if (model.Selected(index)) {
      ::SendMessageW(list, LB_SETCURSEL, index, 0);
    }
  }
  // The caret comes last because selecting a row can move it. An ItemIndex of -1 leaves it where
  // it is.
  const int caret = model.ItemIndex();
  if (caret >= 0 && ::SendMessageW(list, LB_GETCARETINDEX, 0, 0) != caret) {
    ::SendMessageW(list, LB_SETCARETINDEX, caret, FALSE);
  }
}

int FileListBoxPeer::RowAt(POINT point) const {
  HWND list = Handle();
  RECT client{};
  ::GetClientRect(list, &client);
  // Needed before the division: a point just above the client area, at y = -5, would round towards
  // zero and count as the top row.
  if (!::PtInRect(&client, point)) return -1;
  const auto height = static_cast<int>(::SendMessageW(list, LB_GETITEMHEIGHT, 0, 0));
  const auto top = static_cast<int>(::SendMessageW(list, LB_GETTOPINDEX, 0, 0));
  const auto count = static_cast<int>(::SendMessageW(list, LB_GETCOUNT, 0, 0));
  if (height <= 0) return -1;
  // With rows 16 high and row 3 at the top, y = 40 gives 3 + 2 = row 5. Below the last row there
  // is none.
  const int row = top + point.y / height;
  return row < count ? row : -1;
}

// The list box selects at the press but sends LBN_SELCHANGE at the press only with Ctrl, else
// when the button goes up: the press is reported once, at that notification if it comes while
// the press is handled, or else as soon as it is handled.
LRESULT FileListBoxPeer::MouseDown(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  const MouseButton button = message == WM_LBUTTONDOWN   ? MouseButton::Left
                             : message == WM_RBUTTONDOWN ? MouseButton::Right
                                                         : MouseButton::Other;
  // The row is taken first, as handling the press may scroll the list, and Command may already use
  // press_ during the call below.
  press_ = ListInput::Press(button, RowAt({GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}));
  const LRESULT result = WindowPeer::MouseDown(window, message, wParam, lParam);
  if (press_) Report(*std::exchange(press_, std::nullopt));
  return result;
}

void FileListBoxPeer::Command(WORD code) {
  if (code != LBN_SELCHANGE) return;
  // With press_ empty, as when the arrow keys move the selection or the press was already
  // reported, the change goes out as other input.
  Report(std::exchange(press_, std::nullopt).value_or(ListInput::Other()));
}

void FileListBoxPeer::Report(const ListInput& input) {
  HWND list = Handle();
  const int count = static_cast<int>(::SendMessageW(list, LB_GETCOUNT, 0, 0));
  std::vector<bool> selected(static_cast<std::size_t>(count));
  for (int index = 0; index < count; ++index) {
    selected[index] = ::SendMessageW(list, LB_GETSEL, index, 0) > 0;
  }
  const int caret = count > 0 ? static_cast<int>(::SendMessageW(list, LB_GETCARETINDEX, 0, 0)) : -1;
  // If the window and the control hold different numbers of items, the row numbers would not
  // match, so nothing is reported.
  if (count == List().Count()) {
    List().UserInput(input, std::move(selected), caret < count ? caret : -1);
  }
}

}  // namespace kit::win32
