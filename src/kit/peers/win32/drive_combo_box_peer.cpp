/*
 * Mirrors a drive control in a native drop-down list. Changes of the control reach ShowOwn and go
 * to the window as CB_ messages; the window's notifications reach Command and go back as
 * UserDropDown and UserChoose. Row numbers serve as ItemIndex in both directions.
 */
#include "drive_combo_box_peer.h"

#include "display_scale.h"
#include "kit/text/wide_text.h"

namespace kit::win32 {

namespace {

// In layout pixels: at 144 dots per inch Bounds adds 240.
constexpr int kListHeight = 160;

}  // namespace

DriveComboBoxPeer::DriveComboBoxPeer(TDriveComboBox& combo) : WindowPeer(combo) {
  CreateChild(L"COMBOBOX", WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST);
  ShowState();
}

RECT DriveComboBoxPeer::Bounds() const {
  RECT bounds = WindowPeer::Bounds();
  // A combo box's window reaches down over its list.
  bounds.bottom += Scaled(kListHeight, Dpi());
  return bounds;
}

void DriveComboBoxPeer::ShowOwn(Aspect aspect) {
  HWND combo = Handle();
  switch (aspect) {
    case Aspect::Items:
      ShowItems();
      break;
    case Aspect::Selection:
      if (::SendMessageW(combo, CB_GETCURSEL, 0, 0) != Combo().ItemIndex()) {
        ::SendMessageW(combo, CB_SETCURSEL, Combo().ItemIndex(), 0);
      }
      break;
    case Aspect::DroppedDown:
      // CB_SHOWDROPDOWN itself sends CBN_DROPDOWN or CBN_CLOSEUP, which come back through Command,
      // so it is sent only for a real difference.
      if ((::SendMessageW(combo, CB_GETDROPPEDSTATE, 0, 0) != 0) != Combo().DroppedDown()) {
        ::SendMessageW(combo, CB_SHOWDROPDOWN, Combo().DroppedDown(), 0);
      }
      break;
    default:
      break;
  }
}

// Emptying the list also drops its selection, so that is set again at the end. The style has no
// CBS_SORT: rows keep the order of Drives().
void DriveComboBoxPeer::ShowItems() {
  HWND combo = Handle();
  ::SendMessageW(combo, CB_RESETCONTENT, 0, 0);
  for (const Drive& drive : Combo().Drives()) {
    ::SendMessageW(combo, CB_ADDSTRING, 0,
                   LPARAM(windows::Widen(TDriveComboBox::ItemText(drive)).c_str()));
  }
  ::SendMessageW(combo, CB_SETCURSEL, Combo().ItemIndex(), 0);
}

void DriveComboBoxPeer::ChooseShown() {
  const int index = static_cast<int>(::SendMessageW(Handle(), CB_GETCURSEL, 0, 0));
  // The index is -1 when no row is selected. CBN_SELENDOK and CBN_CLOSEUP can both bring the same
  // choice here; the comparison drops one the control already has.
  if (index >= 0 && index != Combo().ItemIndex()) Combo().UserChoose(index);
}

void DriveComboBoxPeer::Command(WORD code) {
  switch (code) {
    case CBN_DROPDOWN:
      Combo().UserDropDown(true);
      break;
    case CBN_CLOSEUP:
      Combo().UserDropDown(false);
      ChooseShown();
      break;
    case CBN_SELENDOK:
      ChooseShown();
      break;
    case CBN_SELCHANGE:
      // While the list is open, moving through it only highlights.
      if (::SendMessageW(Handle(), CB_GETDROPPEDSTATE, 0, 0) == 0) ChooseShown();
      break;
    default:
      break;
  }
}

}  // namespace kit::win32
