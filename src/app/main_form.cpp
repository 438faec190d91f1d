// The form description: the window and every control with its settings, links and handlers.
#include "main.h"

using namespace kit;

// The client area is exactly as large as PanelStart, 313 by 209, so the window opens on the
// controls for choosing files and nothing else.
TFormMain::TFormMain()
    : TForm({.Name = "FormMain", .Caption = "Plyweld", .ClientWidth = 313, .ClientHeight = 209}) {
  LoadDescription();
}

// Builds the controls first and joins them up last: the links and handlers at the end go through
// the pointers that the Create calls store, so a control has to be created before it is linked.
// The controls of a run belong to the form itself, those for choosing files to PanelStart.
void TFormMain::LoadDescription() {
  // At 216 it lies below the client height of 209, as do the other controls of a run, so they are
  // out of sight until the window is made taller.
  LabelJoining = Create<TLabel>(this, ControlSettings{.Name = "LabelJoining",
                                                      .Left = 8,
                                                      .Top = 216,
                                                      .Width = 52,
                                                      .Height = 13,
                                                      .Caption = "Joining file:"});
  // It shows file names, in which "&" stands for itself.
  LabelJoining->SetShowAccelChar(false);
  Label3 = Create<TLabel>(this, ControlSettings{.Name = "Label3",
                                                .Left = 8,
                                                .Top = 256,
                                                .Width = 34,
                                                .Height = 13,
                                                .Caption = "Joined:"});
  // Parent of the controls for choosing files. It starts at 0, 0, so their positions read the same
  // as positions in the window.
  PanelStart = Create<TPanel>(
      this,
      ControlSettings{
          .Name = "PanelStart", .Left = 0, .Top = 0, .Width = 313, .Height = 209, .TabOrder = 0});
  // Its right edge is 8 + 297 = 305, which leaves the same margin of 8 in a width of 313 as on the
  // left. TellChecks takes this width for the text of the outcome.
  ProgressBarFile = Create<TProgressBar>(this, ControlSettings{.Name = "ProgressBarFile",
                                                               .Left = 8,
                                                               .Top = 232,
                                                               .Width = 297,
                                                               .Height = 16,
                                                               .TabOrder = 1});
  ProgressBarJoined = Create<TProgressBar>(this, ControlSettings{.Name = "ProgressBarJoined",
                                                                 .Left = 8,
                                                                 .Top = 272,
                                                                 .Width = 297,
                                                                 .Height = 16,
                                                                 .TabOrder = 2});
  // The lowest control: it ends at 296 + 25 = 321, so a client height below that would cut it off
  // during a run.
  BitBtnCancel = Create<TBitBtn>(
      this,
      ControlSettings{
          .Name = "BitBtnCancel", .Left = 8, .Top = 296, .Width = 297, .Height = 25, .TabOrder = 3},
      TBitBtnKind::bkCancel);

  // From here on the parent is PanelStart, and the tab order counts from 0 again among its
  // children.
  Label1 = Create<TLabel>(PanelStart, ControlSettings{.Name = "Label1",
                                                      .Left = 8,
                                                      .Top = 8,
                                                      .Width = 85,
                                                      .Height = 13,
                                                      .Caption = "Select files to join:"});
  Label2 = Create<TLabel>(PanelStart, ControlSettings{.Name = "Label2",
                                                      .Left = 8,
                                                      .Top = 152,
                                                      .Width = 55,
                                                      .Height = 13,
                                                      .Caption = "Join files to:"});
  // Starts with no caption, as no file is selected yet.
  LabelSelAmount = Create<TLabel>(
      PanelStart,
      ControlSettings{.Name = "LabelSelAmount", .Left = 160, .Top = 8, .Width = 3, .Height = 13});
  FileListBox = Create<TFileListBox>(
      PanelStart,
      ControlSettings{
          .Name = "FileListBox", .Left = 8, .Top = 24, .Width = 145, .Height = 121, .TabOrder = 0});
  // Nine rows of 13 take 117 of the box's height of 121.
  FileListBox->SetItemHeight(13);
  // A join takes several files; without this the user could select only one at a time.
  FileListBox->SetMultiSelect(true);
  DirectoryListBox =
      Create<TDirectoryListBox>(PanelStart, ControlSettings{.Name = "DirectoryListBox",
                                                            .Left = 160,
                                                            .Top = 24,
                                                            .Width = 145,
                                                            .Height = 97,
                                                            .TabOrder = 1});
  // Six rows of 16 take 96 of the box's height of 97.
  DirectoryListBox->SetItemHeight(16);
  DriveComboBox = Create<TDriveComboBox>(PanelStart, ControlSettings{.Name = "DriveComboBox",
                                                                     .Left = 160,
                                                                     .Top = 128,
                                                                     .Width = 145,
                                                                     .Height = 19,
                                                                     .TabOrder = 2});
  // The last argument is the text the field starts with, so there is an output name before the
  // user types one.
  EditNewFile = Create<TEdit>(
      PanelStart,
      ControlSettings{
          .Name = "EditNewFile", .Left = 8, .Top = 168, .Width = 145, .Height = 21, .TabOrder = 3},
      DefaultOutputName);
  // The kind is bkAll, but the button carries a caption of its own, "Join".
  BitBtnJoin = Create<TBitBtn>(PanelStart,
                               ControlSettings{.Name = "BitBtnJoin",
                                               .Left = 160,
                                               .Top = 168,
                                               .Width = 145,
                                               .Height = 25,
                                               .TabOrder = 4,
                                               .Caption = "Join"},
                               TBitBtnKind::bkAll);
  // With nothing selected there is nothing to join. Nothing in this description enables the button
  // again; that is left to the code that follows the selection.
  BitBtnJoin->SetEnabled(false);

  // Has to follow the last Create, as it reaches into controls of both the form and the panel.
  NameForScreenReaders();

  // The links form a chain: the drive box moves the directory box, which in turn feeds the file
  // list. SetDirList also hands the drive box back to the directory box, so that link works both
  // ways.
  DirectoryListBox->SetFileList(FileListBox);
  DriveComboBox->SetDirList(DirectoryListBox);
  // Both events lead to the same handler, so it runs whichever of the two the list raises. The
  // handlers capture the form by pointer and must not be called after it is gone.
  FileListBox->OnChange = [this](TObject* sender) { FileListBoxChange(sender); };
  FileListBox->OnClick = [this](TObject* sender) { FileListBoxChange(sender); };
  BitBtnJoin->OnClick = [this](TObject* sender) { BitBtnJoinClick(sender); };
  BitBtnCancel->OnClick = [this](TObject* sender) { BitBtnCancelClick(sender); };
}

// Each control that takes the focus says what it is for, by the label beside it or by a name of
// its own; the buttons are known by their captions. Nothing of this is seen.
void TFormMain::NameForScreenReaders() {
  Label1->SetFocusControl(FileListBox);
  Label2->SetFocusControl(EditNewFile);
  Label3->SetFocusControl(ProgressBarJoined);
  // Its label shows the name of the file being joined once a run starts.
  ProgressBarFile->SetAccessibleName("Joining file");
  // No label stands beside the folder list or the drive box, so each gets a name directly.
  DirectoryListBox->SetAccessibleName("Folders");
  DriveComboBox->SetAccessibleName("Drive");
  // The label never takes the focus, so a change of its caption would go unheard unless it is
  // announced.
  LabelSelAmount->SetAnnounced(true);
}
