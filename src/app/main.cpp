#include "main.h"

#include <cstddef>

#include "kit/files/digest.h"
#include "kit/files/in_out_error.h"
#include "kit/join/directory_checksums.h"
#include "kit/join/extended_percent.h"
#include "kit/join/incomplete_parts.h"
#include "kit/join/part_set_name.h"
#include "kit/join/room_shortage.h"
#include "kit/join/size_text.h"
#include "kit/widgets/application.h"

using namespace kit;

TFormMain* FormMain = nullptr;

namespace {

constexpr int kEnlargedHeight = 353;

// Why the selected files do not go into the output, after the words of any failed creation.
std::string ShortageWarning(const std::string& output, ByteCount total,
                            const RoomShortage& shortage) {
  const auto [totalText, roomText] = SizeTextsApart(total, shortage.room);
  std::string text =
      "This file (" + output + ") can't create... The selected files come to " + totalText + "; ";
  if (shortage.limit == RoomLimit::LargestFile) {
    return text + "its file system holds no file larger than " + roomText + ".";
  }
  text += "its volume has " + roomText + " free";
  if (shortage.countsReplaced) text += ", counting the file it would replace";
  return text + ".";
}

}  // namespace

std::string TFormMain::FullPath(const std::string& name) const {
  std::string path = DirectoryListBox->Directory();
  path += Application->FileSystem().PathDelimiter();
  path += name;
  return path;
}

ByteCount TFormMain::GetFileLength(const std::string& FileName) {
  try {
    SourceFile.Assign(Context().Files(), FileName);
    SourceFile.OpenForReading();
    const ByteCount size = SourceFile.Size();
    SourceFile.Close();
    return size;
  } catch (...) {
    SourceFile.Release();
    Warn("This file (" + FileName + ") can't open...");
    return 0;
  }
}

ByteCount TFormMain::GetFilesLength(bool duringRun) {
  ByteCount total = 0;
  const int count = FileListBox->Count();
  for (int index = 0; index < count && index < FileListBox->Count(); ++index) {
    if (!FileListBox->Selected(index)) continue;
    total += GetFileLength(FullPath(FileListBox->Items()[index]));
    // Thousands of files take a while to measure: a run looks at events meanwhile, and Cancel
    // ends it before anything more is opened.
    if (!duringRun) continue;
    Application->ProcessMessages();
    if (Stopped) break;
  }
  return total;
}

void TFormMain::FileListBoxChange(TObject* /*Sender*/) {
  LabelSelAmount->SetCaption("Seleted " + std::to_string(GetFilesLength()) + " bytes");
  BitBtnJoin->SetEnabled(GetFilesLength() > 0);
  NameOutputAfterSelection();
}

// The selection as one numbered set, with the checksum lists beside it that tell what else of
// the set is known; no set where nothing is selected or the selection is none.
TFormMain::SelectedParts TFormMain::FindSelectedParts() const {
  std::vector<std::string> selected;
  for (int index = 0; index < FileListBox->Count(); ++index) {
    if (FileListBox->Selected(index)) selected.push_back(FileListBox->Items()[index]);
  }
  if (selected.empty()) return {};
  SelectedParts parts{.lists = ReadDirectoryChecksums(
                          Context().Files(), DirectoryListBox->Directory(), FileListBox->Items())};
  parts.set = FindPartSet(selected, FileListBox->Items(), parts.lists);
  return parts;
}

// Until the user names the output, it is named after the file that the selected parts were cut
// from, unless a file has that name already: nothing is replaced that the user did not name.
void TFormMain::NameOutputAfterSelection() {
  if (EditNewFile->Typed()) return;
  std::string name = DefaultOutputName;
  if (const SelectedParts parts = FindSelectedParts(); parts.set) {
    const std::optional<std::string> own = PartSetName(*parts.set, parts.lists);
    if (own && !Context().Files().Identify(FullPath(*own))) name = *own;
  }
  EditNewFile->SetText(name);
}

// A numbered set with parts left out, or with a checksum list taken in, is joined only when the
// user says so; going back leaves the window as it was.
bool TFormMain::JoinsDespiteIncompleteParts() {
  const SelectedParts parts = FindSelectedParts();
  if (!parts.set) return true;
  const IncompleteParts incomplete = FindIncompleteParts(*parts.set);
  if (!incomplete.Any()) return true;
  return Application->AskMessageBox({.owner = this,
                                     .text = IncompletePartsQuestion(incomplete),
                                     .caption = "Warning",
                                     .icon = MessageIcon::Exclamation}) == MessageAnswer::Ok;
}

// Whether a path names the very file of a selected source, by any name.
bool TFormMain::NamesSelectedSource(const std::string& path) const {
  FileSystem& system = Application->FileSystem();
  const auto target = system.Identify(path);
  if (!target) return false;
  for (int index = 0; index < FileListBox->Count(); ++index) {
    if (FileListBox->Selected(index) &&
        system.Identify(FullPath(FileListBox->Items()[index])) == target) {
      return true;
    }
  }
  return false;
}

bool TFormMain::CreateFile(const std::string& FileName) {
  try {
    // Creating would empty that source before it is read.
    if (NamesSelectedSource(FileName)) throw EInOutError("File is a selected source", 0);
    TargetFile.Assign(Context().Files(), FileName);
    TargetFile.Create();
    OutputIdentity = TargetFile.Identity();
    return true;
  } catch (...) {
    TargetFile.Release();
    // The run ends here: nothing it held waits for the user's answer.
    Application->Desktop().RunEnded(RunEnd::Failed, FileName);
    Warn("This file (" + FileName + ") can't create...");
    return false;
  }
}

// A join that its output's volume cannot take would fail only once it had filled the volume, or
// written up to its file system's limit: it is refused before anything is created.
bool TFormMain::OutputFits(const std::string& output) {
  const auto shortage = ShortageOf(FilesLength, Context().Files().RoomFor(output));
  if (!shortage) return true;
  Application->Desktop().RunEnded(RunEnd::Failed, output);
  Warn(ShortageWarning(output, FilesLength, *shortage));
  return false;
}

void TFormMain::Plyweld(const std::string& FileName) {
  try {
    SourceFile.Assign(Context().Files(), FileName);
    SourceFile.OpenForReading();
    // A source that went away may have come back as the output, under its name or a link's:
    // copied into itself, the output would grow for as long as it is read.
    const FileIdentity identity = SourceFile.Identity();
    if (identity == OutputIdentity) throw EInOutError("File is the output", 0);
    // A source that a checksum list names is checked as its bytes pass, never read twice.
    Digests digests(Checks.KindsOf(identity));
    MoveWatcher watcher;
    if (!digests.Empty()) {
      watcher = [&digests](std::span<const std::byte> bytes) { digests.Add(bytes); };
    }
    LabelJoining->SetCaption("Joining file " + FileName);
    FileJoined = 0;
    FileLength = SourceFile.Size();
    bool whole = true;  // every byte of it went into the output
    if (FileLength > 0) {
      std::size_t read = 0;  // and written: blocks are written whole or raise
      do {
        // The blocks that may move before events are next looked at move together.
        read = SourceFile.CopyBlocksTo(TargetFile, Application->Pace(), watcher);
        FilesJoined += static_cast<ByteCount>(read);
        FileJoined += static_cast<ByteCount>(read);
        ProgressBarFile->SetPosition(ExtendedPercent(FileJoined, FileLength));
        ProgressBarJoined->SetPosition(ExtendedPercent(FilesJoined, FilesLength));
        Application->Desktop().RunProgressed(ProgressBarJoined->Position());
        Application->ProcessMessages();
      } while (read != 0 && !Stopped);
      whole = read == 0;
    }
    SourceFile.Close();
    if (!digests.Empty() && whole) Checks.Seen(identity, FileName, digests.Finish(), FileJoined);
  } catch (const EWriteError&) {
    // The output no longer holds what was written to it, whichever source's bytes were lost:
    // nothing more goes into it, and the run's end names it.
    SourceFile.Release();
    OutputLost = true;
  } catch (...) {
    SourceFile.Release();
    Warn("This file (" + FileName + ") can't open...");
  }
}

// Lets the device take what the output gathered while the window goes on looking at events, so
// that the flush at the end of the run finds little left to wait for; false when it cannot.
bool TFormMain::SettleFile() {
  try {
    while (!Stopped && TargetFile.Settling(Application->Pace())) Application->ProcessMessages();
    return true;
  } catch (...) {
    return false;
  }
}

// Puts what the output holds on the device; false when it cannot.
bool TFormMain::FlushFile() {
  try {
    TargetFile.Flush();
    return true;
  } catch (...) {
    return false;
  }
}

void TFormMain::JoiningFailed() {
  Application->ShowMessageBox(
      {.owner = this, .text = "Joining failed!", .caption = "Exit", .icon = MessageIcon::Stop});
}

void TFormMain::BitBtnJoinClick(TObject* /*Sender*/) {
  if (!JoinsDespiteIncompleteParts()) return;
  SetHeight(kEnlargedHeight);
  BitBtnJoin->SetEnabled(false);
  PanelStart->SetEnabled(false);
  Application->Desktop().RunStarted();
  Application->ProcessMessages();
  FilesJoined = 0;
  Stopped = false;
  OutputLost = false;
  FilesLength = GetFilesLength(true);
  const std::string output = FullPath(EditNewFile->Text());
  if (!OutputFits(output) || !CreateFile(output)) {
    JoiningFailed();
    return;
  }
  FindChecks();
  const int count = FileListBox->Count();
  for (int index = 0; index < count; ++index) {
    Application->ProcessMessages();
    if (FileListBox->Selected(index) && !Stopped && !OutputLost) {
      Plyweld(FullPath(FileListBox->Items()[index]));
    }
  }
  EndRun(output);
}

// Complete means on the device, where the user may take it away at once. The desktop hears of
// the end before any box of it, so that a run left unattended holds nothing while a box waits.
void TFormMain::EndRun(const std::string& output) {
  if (!OutputLost && (!SettleFile() || !FlushFile())) OutputLost = true;
  try {
    TargetFile.Close();
  } catch (...) {
    Application->Desktop().RunEnded(RunEnd::Failed, output);
    if (OutputLost) Warn("This file (" + output + ") can't create...");
    throw;
  }
  if (!OutputLost && !Stopped && Checks.ChecksOutput()) CheckOutput(output);
  // A file that does not match its checksum makes the run a failure, whatever was written.
  const bool differed = !Checks.Differences().empty();
  if (!OutputLost && !Stopped && !differed) {
    BitBtnCancel->SetCaption("Joining complete - close this window");
  }
  const RunEnd end = OutputLost || differed ? RunEnd::Failed
                     : Stopped              ? RunEnd::Cancelled
                                            : RunEnd::Complete;
  // The outcome of the checks stays where the file being joined was named.
  LabelJoining->SetVisible(TellChecks());
  ProgressBarFile->SetVisible(false);
  Stopped = true;
  Application->Desktop().RunEnded(end, output);
  WarnOfDifferences();
  if (OutputLost) Warn("This file (" + output + ") can't create...");
  if (OutputLost || differed) JoiningFailed();
}

void TFormMain::BitBtnCancelClick(TObject* /*Sender*/) {
  if (Stopped) {
    Application->Terminate();
    return;
  }
  Stopped = true;
  // What a cancelled run keeps is on the device before the button says so.
  if (TargetFile.IsOpen() && !OutputLost && !FlushFile()) OutputLost = true;
  BitBtnCancel->SetCaption("Joining cancel - close this window");
  Application->ProcessMessages();
}
