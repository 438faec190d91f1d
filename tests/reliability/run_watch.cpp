/*
 * Clicks Join once and collects what can be seen from outside while the run goes on. Run() hooks
 * the file system's fault report and the application's pump before the click and unhooks both
 * after it. At each pump Seen() checks the window, records a look and then performs the user's
 * input, so the input reaches the window in the middle of the run. Both hooks write to facts_,
 * which Run() clears first and hands over at the end.
 */
#include "reliability/run_watch.h"

#include <filesystem>
#include <system_error>

#include "kit/peers/headless/headless_application.h"
#include "kit/peers/headless/user.h"
#include "reliability/fault_kind.h"
#include "support/file_bytes.h"
#include "support/window_checks.h"

namespace reliability {

// The value of the enumerator is the index, so the names must keep the order of UserInput:
// CloseWindow is 2 and takes the third name.
const char* NameOf(UserInput input) {
  static const char* const names[] = {"click Cancel", "Esc", "close the window",
                                      "try the disabled area"};
  return names[static_cast<int>(input)];
}

RunWatch::RunWatch(TFormMain& form, test::FaultyFileSystem& files, std::string outputPath)
    : form_(form), files_(files), outputPath_(std::move(outputPath)) {}

RunFacts RunWatch::Run(std::optional<test::PlannedFault> fault) {
  facts_ = {};
  files_.OnFault = [this](const test::OperationRecord&, const kit::EInOutError& failure) {
    facts_.fault = FaultScene{files_.CountedOperations().size() - 1, failure.what()};
    // Filled in only once the scene is set, because Written() compares the scene's index with that
    // of the creation and gives 0 when the creation itself failed.
    facts_.fault->written = Written();
  };
  files_.CountOperations(std::move(fault));
  firstPump_ = kit::headless::Headless().PumpCount();
  kit::headless::Headless().OnPump = [this](int pump) { Seen(pump); };
  kit::headless::Click(*form_.BitBtnJoin);
  kit::headless::Headless().OnPump = nullptr;
  files_.OnFault = nullptr;
  facts_.operations = files_.CountedOperations();
  if (facts_.fault) facts_.fault->bytesOut = files_.BytesOutAtFault();
  return std::move(facts_);
}

void RunWatch::Seen(int pump) {
  test::ExpectRunningState(form_);
  Look look{.fileLabel = form_.LabelJoining->Caption(),
            .fileBar = form_.ProgressBarFile->Position(),
            .joinedBar = form_.ProgressBarJoined->Position(),
            .operations = files_.CountedOperations().size(),
            .written = Written()};
  // Looks count from 1 in each run: with a pump count of 7 before the click, pump 8 is look 1.
  if (InputAt) look.inputs = InputAt(look, pump - firstPump_);
  facts_.looks.push_back(look);
  for (const UserInput input : look.inputs) Perform(input);
}

void RunWatch::Perform(UserInput input) {
  switch (input) {
    case UserInput::ClickCancel:
      return kit::headless::Click(*form_.BitBtnCancel);
    case UserInput::PressEscape:
      return kit::headless::PressEscape(form_);
    case UserInput::CloseWindow:
      return kit::headless::CloseWindow(form_);
    case UserInput::TryTheDisabledArea:
      if (form_.FileListBox->Count() > 0) kit::headless::ClickItem(*form_.FileListBox, 0);
      kit::headless::Click(*form_.BitBtnJoin);
      kit::headless::TypeText(*form_.EditNewFile, "elsewhere");
      kit::headless::DropDown(*form_.DriveComboBox);
      return;
  }
}

kit::ByteCount RunWatch::Written() const {
  const auto& operations = files_.CountedOperations();
  const std::size_t creation = CreationOf(operations, outputPath_);
  // Without a creation by this run, a file that already lay at the path counts as nothing written.
  if (creation == operations.size()) return 0;
  if (facts_.fault && facts_.fault->index == creation) return 0;
  std::error_code none;
  const auto path = test::PathOf(outputPath_);
  if (!std::filesystem::is_regular_file(path, none)) return 0;
  return static_cast<kit::ByteCount>(std::filesystem::file_size(path, none));
}

}  // namespace reliability
