/*
 * Shows a directory list control in an owner-drawn system list box. ShowItems copies the entries'
 * texts into the box in the control's order, so a row's index in the box is also its index in
 * Items(). DrawItem relies on this to find an entry's depth and open state, and Command to report
 * highlights and double clicks.
 */
#include "directory_list_box_peer.h"

#include "display_scale.h"
#include "kit/text/wide_text.h"

namespace kit::win32 {

namespace {

constexpr int kFolderWidth = 12;
constexpr int kGap = 4;

// A small folder: a tab on a body; an open one is drawn filled with the window's colour.
void DrawFolder(HDC context, int left, const RECT& row, bool open, int dpi) {
  // Centres the folder in the row. Unscaled, in a row from 0 to 16, bottom is (16 + 9) / 2 = 12,
  // so the body spans 4 to 12 and the tab 2 to 5; the body is painted later and covers the tab's
  // last line.
  const int bottom = row.top + (row.bottom - row.top + Scaled(9, dpi)) / 2;
  const RECT body{left, bottom - Scaled(8, dpi), left + Scaled(kFolderWidth, dpi), bottom};
  const RECT tab{left, bottom - Scaled(10, dpi), left + Scaled(5, dpi), bottom - Scaled(7, dpi)};
  HBRUSH fill = ::GetSysColorBrush(open ? COLOR_WINDOW : COLOR_BTNFACE);
  HBRUSH edge = ::GetSysColorBrush(COLOR_BTNSHADOW);
  ::FillRect(context, &tab, edge);
  ::FillRect(context, &body, fill);
  ::FrameRect(context, &body, edge);
}

}  // namespace

DirectoryListBoxPeer::DirectoryListBoxPeer(TDirectoryListBox& list) : WindowPeer(list) {
  CreateChild(L"LISTBOX",
              WS_TABSTOP | WS_VSCROLL | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT | LBS_OWNERDRAWFIXED |
                  LBS_HASSTRINGS,
              WS_EX_CLIENTEDGE);
  ShowItemHeight();
  ShowState();
}

void DirectoryListBoxPeer::Rescale() {
  WindowPeer::Rescale();
  ShowItemHeight();
}

void DirectoryListBoxPeer::ShowItemHeight() {
  ::SendMessageW(Handle(), LB_SETITEMHEIGHT, 0, Scaled(List().ItemHeight(), Dpi()));
}

void DirectoryListBoxPeer::ShowOwn(Aspect aspect) {
  if (aspect == Aspect::Items) ShowItems();
}

// Redrawing is off during the refill, so that a half-filled list is not painted. LB_SETCURSEL
// sends no LBN_SELCHANGE, so the control does not get its own index back as the user's choice.
void DirectoryListBoxPeer::ShowItems() {
  HWND list = Handle();
  ::SendMessageW(list, WM_SETREDRAW, FALSE, 0);
  ::SendMessageW(list, LB_RESETCONTENT, 0, 0);
  for (const DirectoryEntry& entry : List().Items()) {
    ::SendMessageW(list, LB_ADDSTRING, 0, LPARAM(windows::Widen(entry.text).c_str()));
  }
  ::SendMessageW(list, LB_SETCURSEL, List().CurrentIndex(), 0);
  ::SendMessageW(list, WM_SETREDRAW, TRUE, 0);
  ::InvalidateRect(list, nullptr, TRUE);
}

bool DirectoryListBoxPeer::DrawItem(const DRAWITEMSTRUCT& item) {
  const auto& items = List().Items();
  // The system asks for item -1 when an empty list has the focus; there is no entry to draw then.
  if (item.itemID == static_cast<UINT>(-1) || item.itemID >= items.size()) return true;
  const DirectoryEntry& entry = items[item.itemID];
  const bool highlighted = (item.itemState & ODS_SELECTED) != 0;
  ::FillRect(item.hDC, &item.rcItem,
             ::GetSysColorBrush(highlighted ? COLOR_HIGHLIGHT : COLOR_WINDOW));
  const int dpi = Dpi();
  const int left =
      item.rcItem.left + Scaled(2 + entry.level * TDirectoryListBox::kIndentPerLevel, dpi);
  DrawFolder(item.hDC, left, item.rcItem, entry.open, dpi);
  RECT text = item.rcItem;
  text.left = left + Scaled(kFolderWidth + kGap, dpi);
  ::SetBkMode(item.hDC, TRANSPARENT);
  ::SetTextColor(item.hDC, ::GetSysColor(highlighted ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
  const std::wstring name = windows::Widen(entry.text);
  ::DrawTextW(item.hDC, name.c_str(), static_cast<int>(name.size()), &text,
              DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS);
  if (item.itemState & ODS_FOCUS) ::DrawFocusRect(item.hDC, &item.rcItem);
  return true;
}

int DirectoryListBoxPeer::Highlighted() const {
  return static_cast<int>(::SendMessageW(Handle(), LB_GETCURSEL, 0, 0));
}

void DirectoryListBoxPeer::Command(WORD code) {
  if (code == LBN_SELCHANGE) List().UserHighlight(Highlighted());
  // With no row highlighted the index is LB_ERR, which is -1, and nothing opens.
  if (code == LBN_DBLCLK && Highlighted() >= 0) List().UserOpen(Highlighted());
}

}  // namespace kit::win32
