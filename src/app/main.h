#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "kit/files/binary_file.h"
#include "kit/files/byte_count.h"
#include "kit/join/join_run.h"
#include "kit/join/listed_checksums.h"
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
  kit::RunSelection Selection() const;
  void NameOutputAfterSelection();
  bool JoinsAfterAsking(const std::optional<std::string>& question);
  bool OutputFits(const std::string& output);
  void Steps(const std::function<void(std::size_t moved)>& count,
             const std::function<void()>& show);
  void LookAtEvents(const std::function<void()>& show = {});
  void ShowProgress();
  void EndRun(const std::string& output);
  void RunEnded(kit::RunEnd end);
  void Warn(const std::string& text);
  void JoiningFailed();
  // The checksum lists beside the sources (main_checks.cpp).
  void CheckOutput(const std::string& output);
  bool TellChecks();
  void WarnOfDifferences();

  // The last measuring of the selection that found every file, and the list's event it was for.
  struct Measuring {
    std::uint64_t event = 0;
    kit::ByteCount total = 0;
  };
  std::optional<Measuring> LastMeasuring;
  // The checksum lists of the directory listed, for the output's name.
  kit::ListedChecksums ListsBeside;
  bool MeasuredAll = true;
  kit::ByteCount FilesLength = 0;
  kit::ByteCount FileLength = 0;
  kit::ByteCount FileJoined = 0;
  kit::ByteCount FilesJoined = 0;
  kit::BinaryFile SourceFile;
  kit::BinaryFile TargetFile;
  std::string MessageText;
  bool Stopped = false;
  // Whether a move counted since the bars were last shown.
  bool ProgressMoved = false;
  // The run of the Join button while it lasts, which Cancel stops.
  kit::JoinRun* Run = nullptr;
};

extern TFormMain* FormMain;
