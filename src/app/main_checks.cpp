// The checksum lists beside the sources: what they say of the run, checked as it goes and told
// at its end.
#include <span>

#include "kit/files/in_out_error.h"
#include "kit/join/extended_percent.h"
#include "kit/widgets/application.h"
#include "main.h"

using namespace kit;

void TFormMain::FindChecks() {
  Checks = RunChecks(Application->FileSystem(), DirectoryListBox->Directory(), FileListBox->Items(),
                     FileListBox->Selection(), OutputIdentity);
}

// The joined file as its device holds it, after the flush: the file bar follows the reading, and
// Cancel stops it as it stops a copy.
void TFormMain::CheckOutput(const std::string& output) {
  LabelJoining->SetCaption("Checking file " + output);
  ProgressBarFile->SetAccessibleName("Checking file");
  ProgressBarFile->SetPosition(0);
  Digests digests(Checks.KindsOf(OutputIdentity));
  const MoveWatcher watcher = [&digests](std::span<const std::byte> bytes) { digests.Add(bytes); };
  ByteCount read = 0;
  try {
    CheckedFile.Assign(Context().Files(), output);
    CheckedFile.OpenForReadBack();
    // Another file put in its place since would be checked in its stead.
    if (CheckedFile.Identity() != OutputIdentity) throw EInOutError("File is not the output", 0);
    const ByteCount length = CheckedFile.Size();
    std::size_t moved = 0;
    do {
      moved = CheckedFile.ReadBlocks(Application->Pace(), watcher);
      read += static_cast<ByteCount>(moved);
      ProgressBarFile->SetPosition(ExtendedPercent(read, length));
      Application->ProcessMessages();
    } while (moved != 0 && !Stopped);
    CheckedFile.Close();
  } catch (const std::exception&) {
    CheckedFile.Release();
    Checks.Unread(OutputIdentity, output);
    return;
  }
  if (!Stopped) Checks.Seen(OutputIdentity, output, digests.Finish(), read);
}

// Said where a screen reader speaks it at once, in lines as wide as the bars, where the file bar
// was; false when there is nothing to say.
bool TFormMain::TellChecks() {
  const std::string outcome = Checks.Outcome(Stopped);
  if (outcome.empty()) return false;
  LabelJoining->SetBounds(LabelJoining->Left(), LabelJoining->Top(), ProgressBarFile->Width(),
                          LabelJoining->Height());
  LabelJoining->SetWordWrap(true);
  LabelJoining->SetCaption(outcome);
  LabelJoining->SetAnnounced(true);
  return true;
}

void TFormMain::WarnOfDifferences() {
  for (const RunChecks::Difference& difference : Checks.Differences()) {
    Warn(difference.unread ? "This file (" + difference.path +
                                 ") can't be read back to check it against " + difference.list + "."
                           : "This file (" + difference.path + ") does not match its checksum in " +
                                 difference.list + ".");
  }
}
