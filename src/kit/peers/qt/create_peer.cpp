// The peers of this folder, one per kind of control.
#include <cstdio>

#include "application_peer.h"
#include "bit_button_peer.h"
#include "desktop_peer.h"
#include "directory_list_box_peer.h"
#include "drive_combo_box_peer.h"
#include "edit_peer.h"
#include "file_list_box_peer.h"
#include "form_peer.h"
#include "kit/widgets/application.h"
#include "label_peer.h"
#include "panel_peer.h"
#include "progress_bar_peer.h"

namespace kit {

// Builds the widget side of a control and hands its ownership to the caller. The peers keep a
// reference to the control, so it has to outlive what is returned here.
std::unique_ptr<ControlPeer> CreatePeer(TControl& control) {
  // Each cast is unchecked and relies on KindOfControl naming the control's real class. There is
  // no default branch, so a compiler can warn when a new kind lacks a case.
  switch (control.KindOfControl()) {
    case ControlKind::Form:
      return std::make_unique<qt::FormPeer>(static_cast<TForm&>(control));
    case ControlKind::Panel:
      return std::make_unique<qt::PanelPeer>(static_cast<TPanel&>(control));
    case ControlKind::Label:
      return std::make_unique<qt::LabelPeer>(static_cast<TLabel&>(control));
    case ControlKind::Edit:
      return std::make_unique<qt::EditPeer>(static_cast<TEdit&>(control));
    case ControlKind::BitButton:
      return std::make_unique<qt::BitButtonPeer>(static_cast<TBitBtn&>(control));
    case ControlKind::ProgressBar:
      return std::make_unique<qt::ProgressBarPeer>(static_cast<TProgressBar&>(control));
    case ControlKind::FileListBox:
      return std::make_unique<qt::FileListBoxPeer>(static_cast<TFileListBox&>(control));
    case ControlKind::DirectoryListBox:
      return std::make_unique<qt::DirectoryListBoxPeer>(static_cast<TDirectoryListBox&>(control));
    case ControlKind::DriveComboBox:
      return std::make_unique<qt::DriveComboBoxPeer>(static_cast<TDriveComboBox&>(control));
  }
  // Reached only for a value that matches none of the cases.
  return nullptr;
}

// The application itself is not needed; only the words meant for Qt are passed on.
std::unique_ptr<ApplicationPeer> CreateApplicationPeer(
    TApplication&, const std::vector<std::string>& toolkitArguments) {
  return std::make_unique<qt::ApplicationPeer>(toolkitArguments);
}

std::unique_ptr<DesktopPeer> CreateDesktopPeer(TApplication&) {
  return std::make_unique<qt::DesktopPeer>();
}

// The bytes as the system passed them: a name in no particular encoding opens as it is.
std::vector<std::string> ProgramArguments(int count, char** arguments) {
  std::vector<std::string> words;
  // Starts at 1 to leave out the program's own name: a count of 3 gives two words, a count of 0 or
  // 1 none.
  for (int index = 1; index < count; ++index) words.emplace_back(arguments[index]);
  return words;
}

void WriteText(TextStream stream, std::string_view text) {
  FILE* const file = stream == TextStream::Output ? stdout : stderr;
  // Written by length, since a string view need not end in a zero byte and may contain some.
  std::fwrite(text.data(), 1, text.size(), file);
  // Output to a pipe or file is buffered, so without this the text could appear late.
  std::fflush(file);
}

}  // namespace kit
