#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "app/main.h"
#include "kit/peers/headless/headless_application.h"
#include "reliability/join_model.h"

namespace reliability {

// Two byte strings that should be equal, reported by their sizes and first difference.
void ExpectSameBytes(const std::string& actual, const std::string& expected);

// The boxes shown, against the model's, in order: text, caption, owner and icon.
void ExpectBoxes(const std::vector<kit::headless::ShownBox>& shown,
                 const std::vector<ModelBox>& expected, const TFormMain& form);

// The window as the Selecting state shows it, before any run.
void ExpectSelectingState(const TFormMain& form, bool stopped, kit::ByteCount total);
// The window as a run shows it while it is under way.
void ExpectRunningState(const TFormMain& form);
// The window, the boxes and the output file after a run, against the model's outcome. Where no
// output was created, what lies at its path is for the caller to check.
void ExpectRunOutcome(const TFormMain& form, const RunOutcome& expected,
                      const std::filesystem::path& output);

// The stop flag, seen the only way it can be: a click on Cancel ends the program exactly when it
// is set, and otherwise sets it. The click changes the window.
void ExpectStopFlag(TFormMain& form, bool stopped);

}  // namespace reliability
