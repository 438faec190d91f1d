#include "main.h"

#include "kit/files/in_out_error.h"
#include "kit/join/extended_percent.h"
#include "kit/join/selection_analysis.h"
#include "kit/join/size_text.h"
#include "kit/widgets/application.h"

using namespace kit;

TFormMain* FormMain = nullptr;

// Events are looked at in four places: after the window grew for a run, after each file it
// measures, before each item of the list it walks, and after each move of the run (Steps); and
// by a Cancel click, to show its caption. A run's controls are disabled, so the one handler that
// comes in at a look is BitBtnCancelClick (Esc and the window's close box come to the same): it
// finds the run between two moves, its files open or closed as the last step left them, and it
// sets Stopped and puts what the output holds on the device; the run reads Stopped after the
// look. A request to terminate made there ends the loop only once the run's handler returned.

namespace {

constexpr int kEnlargedHeight = 353;

std::string CantCreate(const std::string& output) {
  return "This file (" + output + ") can't create...";
}

// Why the selected files do not go into the output, after the words of any failed creation.
std::string ShortageWarning(const std::string& output, ByteCount total,
                            const RoomShortage& shortage) {
  const auto [totalText, roomText] = SizeTextsApart(total, shortage.room);
  std::string text = CantCreate(output) + " The selected files come to " + totalText + "; ";
  if (shortage.limit == RoomLimit::LargestFile) {
    return text + "its file system holds no file larger than " + roomText + ".";
  }
  text += "its volume has " + roomText + " free";
  if (shortage.countsReplaced) text += ", counting the file it would replace";
  return text + ".";
}

// The run of the Join button in hand, for the handlers that come in while it lasts.
class RunInHand {
 public:
  RunInHand(JoinRun*& holder, JoinRun& run) : holder_(holder) { holder_ = &run; }
  RunInHand(const RunInHand&) = delete;
  RunInHand& operator=(const RunInHand&) = delete;
  ~RunInHand() { holder_ = nullptr; }

 private:
  JoinRun*& holder_;
};

}  // namespace

std::string TFormMain::FullPath(const std::string& name) const {
  std::string path = DirectoryListBox->Directory();
  path += Application->FileSystem().PathDelimiter();
  path += name;
  return path;
}

RunSelection TFormMain::Selection() const {
  return {DirectoryListBox->Directory(), FileListBox->Items(), FileListBox->Selection()};
}

// What a look shows of the run is set just before it, and only then: the counts of each move
// are kept, and the bars follow them once a look, however small the moves.
void TFormMain::LookAtEvents(const std::function<void()>& show) {
  if (show && Application->LookDue()) show();
  Application->ProcessMessages();
}

// The bars and the desktop's progress as the moves so far leave them; nothing where none moved
// since they were last shown.
void TFormMain::ShowProgress() {
  if (!ProgressMoved) return;
  ProgressMoved = false;
  ProgressBarFile->SetPosition(ExtendedPercent(FileJoined, FileLength));
  ProgressBarJoined->SetPosition(ExtendedPercent(FilesJoined, FilesLength));
  Application->Desktop().RunProgressed(ProgressBarJoined->Position());
}

// A run measures each source from the opening its copy reads (JoinRun::Measure); a change of
// selection takes the size the list keeps true (TFileListBox::SizeOf), opening nothing, so that
// the total follows each key press however many files are selected.
ByteCount TFormMain::GetFileLength(const std::string& FileName) {
  try {
    if (Run != nullptr) return Run->Measure(FileName);
    if (const std::optional<ByteCount> size = FileListBox->SizeOf(FileName)) return *size;
  } catch (...) {
    // Named below, as a file that is not there is.
  }
  MeasuredAll = false;
  Warn("This file (" + FileName + ") can't open...");
  return 0;
}

// One event of the list (a reading, the user's input) runs FileListBoxChange once or twice, and
// each run measures twice: where a measuring of that event found every file, the others are that
// same look, taken once. A measuring that warned is taken anew, the user having read its boxes.
ByteCount TFormMain::GetFilesLength(bool duringRun) {
  const std::uint64_t event = FileListBox->EventSerial();
  if (!duringRun && LastMeasuring && LastMeasuring->event == event) return LastMeasuring->total;
  LastMeasuring.reset();
  MeasuredAll = true;
  ByteCount total = 0;
  const int count = FileListBox->Count();
  for (int index = 0; index < count && index < FileListBox->Count(); ++index) {
    if (!FileListBox->Selected(index)) continue;
    total += GetFileLength(FullPath(FileListBox->Items()[index]));
    // Thousands of files take a while to measure: a run looks at events meanwhile, and Cancel
    // ends it before anything more is opened.
    if (!duringRun) continue;
    LookAtEvents();
    if (Stopped) break;
  }
  if (!duringRun && MeasuredAll) LastMeasuring = Measuring{event, total};
  return total;
}

void TFormMain::FileListBoxChange(TObject* /*Sender*/) {
  LabelSelAmount->SetCaption("Seleted " + std::to_string(GetFilesLength()) + " bytes");
  BitBtnJoin->SetEnabled(GetFilesLength() > 0);
  NameOutputAfterSelection();
}

// Until the user names the output, it is named after the file that the selected parts were cut
// from (NameToPropose).
void TFormMain::NameOutputAfterSelection() {
  if (EditNewFile->Typed()) return;
  const RunSelection selection = Selection();
  std::optional<std::string> proposed;
  if (!selection.SelectedNames().empty()) {
    proposed = NameToPropose(Context().Files(), selection,
                             ListsBeside.Of(Context().Files(), selection, FileListBox->Readings()));
  }
  EditNewFile->SetText(proposed.value_or(DefaultOutputName));
}

// A question before the run, where there is one: a set with parts left out or a checksum list
// taken in, an archive's volumes, or files that are each whole of their own kind (a camera's
// chapters, documents) are joined only when the user says so. Going back, the default, leaves the
// window as it was.
bool TFormMain::JoinsAfterAsking(const std::optional<std::string>& question) {
  if (!question) return true;
  return Application->AskMessageBox({.owner = this,
                                     .text = *question,
                                     .caption = "Warning",
                                     .icon = MessageIcon::Exclamation}) == MessageAnswer::Ok;
}

bool TFormMain::CreateFile(const std::string& FileName) {
  try {
    Run->Create(FileName);
    return true;
  } catch (...) {
    RunEnded(RunEnd::Failed);
    Warn(CantCreate(FileName));
    return false;
  }
}

// A join that its output's volume cannot take would fail only once it had filled the volume, or
// written up to its file system's limit: it is refused before anything is created.
bool TFormMain::OutputFits(const std::string& output) {
  const auto shortage = Run->ShortageFor(FilesLength, output);
  if (!shortage) return true;
  RunEnded(RunEnd::Failed);
  Warn(ShortageWarning(output, FilesLength, *shortage));
  return false;
}

// Steps the run until the work in hand is done or the user stops it: after each move, it is
// counted, and events are looked at, shown first.
void TFormMain::Steps(const std::function<void(std::size_t moved)>& count,
                      const std::function<void()>& show) {
  for (;;) {
    const JoinRun::Move move = Run->Step();
    count(move.bytes);
    LookAtEvents(show);
    if (move.last || Stopped) return;
  }
}

void TFormMain::Plyweld(const std::string& FileName) {
  try {
    Run->Open(FileName);
    LabelJoining->SetCaption("Joining file " + FileName);
    FileJoined = 0;
    FileLength = SourceFile.Size();
    if (FileLength > 0) {
      Steps(
          [this](std::size_t moved) {
            FilesJoined += static_cast<ByteCount>(moved);
            FileJoined += static_cast<ByteCount>(moved);
            ProgressMoved = true;
          },
          [this] { ShowProgress(); });
    }
    Run->CloseSource();
  } catch (const EWriteError&) {
    // The output no longer holds what was written to it, whichever source's bytes were lost:
    // nothing more goes into it, and the run's end names it.
    Run->SourceFailed();
  } catch (...) {
    Run->SourceFailed();
    Warn("This file (" + FileName + ") can't open...");
  }
}

void TFormMain::JoiningFailed() {
  Application->ShowMessageBox(
      {.owner = this, .text = "Joining failed!", .caption = "Exit", .icon = MessageIcon::Stop});
}

void TFormMain::BitBtnJoinClick(TObject* /*Sender*/) {
  JoinRun run(Context().Files(), Application->Pace(), SourceFile, TargetFile, Selection());
  const RunInHand inHand(Run, run);
  // The whole files' question reads the first bytes of each: only once the set's was answered.
  if (!JoinsAfterAsking(Run->SetQuestion()) || !JoinsAfterAsking(Run->WholeFilesQuestion())) {
    return;
  }
  SetHeight(kEnlargedHeight);
  BitBtnJoin->SetEnabled(false);
  PanelStart->SetEnabled(false);
  Application->Desktop().RunStarted();
  LookAtEvents();
  FilesJoined = 0;
  Stopped = false;
  FilesLength = GetFilesLength(true);
  const std::string output = FullPath(EditNewFile->Text());
  if (!OutputFits(output) || !CreateFile(output)) {
    JoiningFailed();
    return;
  }
  const int count = FileListBox->Count();
  for (int index = 0; index < count; ++index) {
    LookAtEvents([this] { ShowProgress(); });
    if (FileListBox->Selected(index) && !Stopped && !Run->OutputLost()) {
      Plyweld(FullPath(FileListBox->Items()[index]));
    }
  }
  ShowProgress();
  EndRun(output);
}

// Complete means on the device, where the user may take it away at once: the device takes what
// the output gathered while the window goes on looking at events, then the output is flushed.
void TFormMain::EndRun(const std::string& output) {
  if (!Stopped) {
    Run->Drain();
    Steps([](std::size_t) {}, {});
  }
  try {
    Run->CloseOutput();
  } catch (...) {
    RunEnded(RunEnd::Failed);
    if (Run->OutputLost()) Warn(CantCreate(output));
    throw;
  }
  if (!Stopped && Run->ChecksOutput()) CheckOutput(output);
  const RunEnd end = Run->EndOf(Stopped);
  if (end == RunEnd::Complete) BitBtnCancel->SetCaption("Joining complete - close this window");
  // The outcome of the checks stays where the file being joined was named.
  LabelJoining->SetVisible(TellChecks());
  ProgressBarFile->SetVisible(false);
  Stopped = true;
  RunEnded(end);
  WarnOfDifferences();
  if (Run->OutputLost()) Warn(CantCreate(output));
  if (end == RunEnd::Failed) JoiningFailed();
}

// The desktop hears of the end before any box of it, and once, so that a run left unattended
// holds nothing while a box waits.
void TFormMain::RunEnded(RunEnd end) {
  if (Run->Ends(end)) Application->Desktop().RunEnded(end, Run->OutputPath());
}

void TFormMain::BitBtnCancelClick(TObject* /*Sender*/) {
  if (Stopped) {
    Application->Terminate();
    return;
  }
  Stopped = true;
  // What a cancelled run keeps is on the device before the button says so.
  if (Run != nullptr) Run->Stop();
  BitBtnCancel->SetCaption("Joining cancel - close this window");
  LookAtEvents();
}
