// The checksum lists beside the sources, and the joined file read back from a stick or a share:
// what they say of the run, checked as it goes and told at its end.
#include "kit/join/extended_percent.h"
#include "main.h"

using namespace kit;

// The joined file as its device holds it, after the flush: the file bar follows the reading, and
// Cancel stops it as it stops a copy.
void TFormMain::CheckOutput(const std::string& output) {
  LabelJoining->SetCaption("Checking file " + output);
  ProgressBarFile->SetAccessibleName("Checking file");
  ProgressBarFile->SetPosition(0);
  if (!Run->ReadBackOutput()) return;
  ByteCount read = 0;
  Steps([&](std::size_t moved) { read += static_cast<ByteCount>(moved); },
        [&] { ProgressBarFile->SetPosition(ExtendedPercent(read, Run->ReadBackLength())); });
  Run->ReadBackEnded(Stopped);
}

// Said where a screen reader speaks it at once, in lines as wide as the bars, where the file bar
// was; false when there is nothing to say.
bool TFormMain::TellChecks() {
  std::string outcome = Run->Checks().Outcome(Stopped);
  const std::string readBack = Run->ReadBackChecked().Outcome(Stopped);
  if (!outcome.empty() && !readBack.empty()) outcome += ". ";
  outcome += readBack;
  if (outcome.empty()) return false;
  LabelJoining->SetBounds(LabelJoining->Left(), LabelJoining->Top(), ProgressBarFile->Width(),
                          LabelJoining->Height());
  LabelJoining->SetWordWrap(true);
  LabelJoining->SetCaption(outcome);
  LabelJoining->SetAnnounced(true);
  return true;
}

void TFormMain::WarnOfDifferences() {
  for (const RunChecks::Difference& difference : Run->Checks().Differences()) {
    Warn(difference.unread ? "This file (" + difference.path +
                                 ") can't be read back to check it against " + difference.list + "."
                           : "This file (" + difference.path + ") does not match its checksum in " +
                                 difference.list + ".");
  }
  if (Run->ReadBackChecked().Failed()) Warn(Run->ReadBackChecked().Warning(Run->OutputPath()));
}
