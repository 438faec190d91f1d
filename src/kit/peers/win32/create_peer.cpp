// The Win32 peer of each kind of control, and of the application.
#include "application_peer.h"
#include "bit_button_peer.h"
#include "desktop_peer.h"
#include "directory_list_box_peer.h"
#include "drive_combo_box_peer.h"
#include "edit_peer.h"
#include "file_list_box_peer.h"
#include "form_peer.h"
#include "kit/widgets/bit_button.h"
#include "kit/widgets/directory_list_box.h"
#include "kit/widgets/drive_combo_box.h"
#include "kit/widgets/edit.h"
#include "kit/widgets/file_list_box.h"
#include "kit/widgets/form.h"
#include "kit/widgets/label.h"
#include "kit/widgets/panel.h"
#include "kit/widgets/progress_bar.h"
#include "label_peer.h"
#include "panel_peer.h"
#include "progress_bar_peer.h"

namespace kit {

// The kind that the control reports decides both the peer's class and the cast. The casts are
// unchecked, so KindOfControl must agree with the control's real class: a TEdit that reported
// Label would be used as a TLabel, which is undefined behaviour. A new kind needs its own case
// here.
std::unique_ptr<ControlPeer> CreatePeer(TControl& control) {
  using namespace win32;
  switch (control.KindOfControl()) {
    case ControlKind::Form:
      return std::make_unique<FormPeer>(static_cast<TForm&>(control));
    case ControlKind::Panel:
      return std::make_unique<PanelPeer>(static_cast<TPanel&>(control));
    case ControlKind::Label:
      return std::make_unique<LabelPeer>(static_cast<TLabel&>(control));
    case ControlKind::Edit:
      return std::make_unique<EditPeer>(static_cast<TEdit&>(control));
    case ControlKind::BitButton:
      return std::make_unique<BitButtonPeer>(static_cast<TBitBtn&>(control));
    case ControlKind::ProgressBar:
      return std::make_unique<ProgressBarPeer>(static_cast<TProgressBar&>(control));
    case ControlKind::FileListBox:
      return std::make_unique<FileListBoxPeer>(static_cast<TFileListBox&>(control));
    case ControlKind::DirectoryListBox:
      return std::make_unique<DirectoryListBoxPeer>(static_cast<TDirectoryListBox&>(control));
    case ControlKind::DriveComboBox:
      return std::make_unique<DriveComboBoxPeer>(static_cast<TDriveComboBox&>(control));
  }
  // Reached only with a kind outside the cases above; the caller then gets a null pointer instead
  // of a peer.
  return nullptr;
}

// The system's controls read nothing from the command line.
std::unique_ptr<ApplicationPeer> CreateApplicationPeer(TApplication&,
                                                       const std::vector<std::string>&) {
  // Qualified, since inside kit the bare name means the base class of the same name.
  return std::make_unique<win32::ApplicationPeer>();
}

// The peer keeps a plain pointer to the application and asks it for the main form whenever it
// needs the window. The form may therefore come later, but the application must live as long as
// the peer is used.
std::unique_ptr<DesktopPeer> CreateDesktopPeer(TApplication& application) {
  return std::make_unique<win32::DesktopPeer>(win32::CreateSystemDesktop(), &application);
}

}  // namespace kit
