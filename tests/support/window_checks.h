#pragma once

#include <string>
#include <vector>

#include "app/main.h"
#include "kit/files/byte_count.h"
#include "kit/peers/headless/headless_application.h"

namespace test {

inline constexpr const char* kCancelCaption = "Joining cancel - close this window";
inline constexpr const char* kCompleteCaption = "Joining complete - close this window";

// A message box as the user must see it.
struct ExpectedBox {
  std::string text;
  std::string caption;
  bool ownedByWindow = true;
  bool stopIcon = false;
};

// The warning box for a path, with "open" or "create".
ExpectedBox WarningBox(const std::string& path, const std::string& verb);
// The box that follows a run that could not make its output.
ExpectedBox JoiningFailedBox();
// The application's display of a failure that no handler caught.
ExpectedBox UnhandledBox(const std::string& failure);

// Two byte strings that should be equal, reported by their sizes and first difference.
void ExpectSameBytes(const std::string& actual, const std::string& expected);
// The boxes shown, in order: text, caption, owner and icon.
void ExpectBoxes(const std::vector<kit::headless::ShownBox>& shown,
                 const std::vector<ExpectedBox>& expected, const TFormMain& form);
// A bar that shows part of whole as a whole percentage, cut toward zero; all where whole is
// nothing. Where the share is a whole percentage, the extended arithmetic may land one below it.
void ExpectShare(int bar, kit::ByteCount part, kit::ByteCount whole);

// The window as the Selecting state shows it, before any run.
void ExpectSelectingState(const TFormMain& form, bool stopped, kit::ByteCount total);
// The window as a run shows it while it is under way.
void ExpectRunningState(const TFormMain& form);

// What the window shows once a run is over.
struct RunEndView {
  std::vector<ExpectedBox> boxes;
  std::string cancelCaption = "Cancel";
  // The file label and the file bar are hidden only by a run that reached its end.
  bool reachedItsEnd = true;
  std::string fileLabel = "Joining file:";
  int fileBar = 0;
  // The joined bar shows this share.
  kit::ByteCount joined = 0;
  kit::ByteCount total = 0;
  bool terminated = false;
};
void ExpectRunEnd(const TFormMain& form, const RunEndView& expected);

// The stop flag, seen the only way it can be: a click on Cancel ends the program exactly when it
// is set, and otherwise sets it. The click changes the window.
void ExpectStopFlag(TFormMain& form, bool stopped);

}  // namespace test
