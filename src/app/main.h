#pragma once

#include <optional>
#include <string>
#include <vector>

#include "kit/files/binary_file.h"
#include "kit/files/byte_count.h"
#include "kit/join/part_set.h"
#include "kit/join/run_checks.h"
#include "kit/widgets/bit_button.h"
#include "kit/widgets/directory_list_box.h"
#include "kit/widgets/drive_combo_box.h"
#include "kit/widgets/edit.h"
#include "kit/widgets/file_list_box.h"
#include "kit/widgets/form.h"
#include "kit/widgets/label.h"
#include "kit/widgets/panel.h"
#include "kit/widgets/progress_bar.h"

// The program's one window: choose files, name the new file, join them into it.
class TFormMain : public kit::TForm {
 public:
  TFormMain();

  // The output's name until the user names it, where the selection names no other.
  static constexpr const char* DefaultOutputName = "joinedfiles.txt";

  kit::TPanel* PanelStart;
  kit::TLabel* Label1;
  kit::TFileListBox* FileListBox;
  kit::TDirectoryListBox* DirectoryListBox;
  kit::TDriveComboBox* DriveComboBox;
  kit::TLabel* Label2;
  kit::TEdit* EditNewFile;
  kit::TBitBtn* BitBtnJoin;
  kit::TLabel* LabelJoining;
  kit::TProgressBar* ProgressBarFile;
  kit::TLabel* Label3;
  kit::TProgressBar* ProgressBarJoined;
  kit::TBitBtn* BitBtnCancel;
  kit::TLabel* LabelSelAmount;

  void BitBtnJoinClick(kit::TObject* Sender);
  // What the selected files come to; during a run, measured while events are looked at.
  kit::ByteCount GetFilesLength(bool duringRun = false);
  kit::ByteCount GetFileLength(const std::string& FileName);
  bool CreateFile(const std::string& FileName);
  void FileListBoxChange(kit::TObject* Sender);
  void Plyweld(const std::string& FileName);
  void BitBtnCancelClick(kit::TObject* Sender);

 private:
  void LoadDescription();
  void NameForScreenReaders();
  std::string FullPath(const std::string& name) const;
  bool NamesSelectedSource(const std::string& path) const;
  bool OutputFits(const std::string& output);
  struct SelectedParts {
    std::vector<kit::DirectoryChecksumList> lists;
    std::optional<kit::PartSet> set;
  };
  SelectedParts FindSelectedParts() const;
  void NameOutputAfterSelection();
  bool JoinsDespiteIncompleteParts();
  void Warn(const std::string& text);
  bool SettleFile();
  bool FlushFile();
  void EndRun(const std::string& output);
  void JoiningFailed();
  // The checksum lists beside the sources (main_checks.cpp).
  void FindChecks();
  void CheckOutput(const std::string& output);
  bool TellChecks();
  void WarnOfDifferences();

  kit::ByteCount FilesLength = 0;
  kit::ByteCount FileLength = 0;
  kit::ByteCount FileJoined = 0;
  kit::ByteCount FilesJoined = 0;
  kit::BinaryFile SourceFile;
  kit::BinaryFile TargetFile;
  // The joined file, read back from its device to be checked.
  kit::BinaryFile CheckedFile;
  kit::RunChecks Checks;
  kit::FileIdentity OutputIdentity;
  std::string MessageText;
  bool Stopped = false;
  // The output failed to take bytes or to put them on the device: the run cannot be complete.
  bool OutputLost = false;
};

extern TFormMain* FormMain;
