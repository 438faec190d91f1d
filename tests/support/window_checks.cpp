/*
 * Compares the program's window and its message boxes with what a test expects at each stage:
 * selecting, running and after a run. ExpectRunEnd combines the smaller checks for boxes, layout
 * and progress. The checks only read the form, except ExpectStopFlag, which clicks a button and so
 * changes the state for whatever follows.
 */
#include "support/window_checks.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "kit/peers/headless/user.h"
#include "kit/widgets/application.h"
#include "kit/widgets/panel.h"

namespace test {

namespace {

constexpr int kStartHeight = 209 + kit::kDialogFrameHeight;
constexpr int kEnlargedHeight = 353;

// Shared by the running and the finished state: the start panel and the join button stay disabled
// after a run too.
void ExpectEnlargedAndDisabled(const TFormMain& form) {
  EXPECT_EQ(form.Height(), kEnlargedHeight);
  EXPECT_FALSE(form.PanelStart->Enabled());
  EXPECT_FALSE(form.BitBtnJoin->Enabled());
  EXPECT_TRUE(form.Label3->Visible());
  EXPECT_TRUE(form.ProgressBarJoined->Visible());
}

}  // namespace

ExpectedBox WarningBox(const std::string& path, const std::string& verb) {
  return {"This file (" + path + ") can't " + verb + "...", "Warning"};
}

ExpectedBox JoiningFailedBox() {
  // The two flags are ownedByWindow and stopIcon, in that order.
  return {"Joining failed!", "Exit", true, true};
}

// Its text gains a "." where its last character sorts after one.
ExpectedBox UnhandledBox(const std::string& failure) {
  // A final "d" (100) sorts after "." (46) and gains the dot; ")" (41) and "." itself do not. The
  // unsigned cast makes bytes from 128 up, as in UTF-8 text, sort after it as well. An empty text
  // stays empty.
  const bool stop = !failure.empty() && static_cast<unsigned char>(failure.back()) > '.';
  return {stop ? failure + "." : failure, "Plyweld", false, true};
}

void ExpectSameBytes(const std::string& actual, const std::string& expected) {
  if (actual == expected) return;
  // Given both ends, mismatch stops at the shorter string, so where one is the start of the other
  // the difference lies at the shorter one's length.
  const auto difference =
      std::mismatch(actual.begin(), actual.end(), expected.begin(), expected.end());
  ADD_FAILURE() << "bytes differ: " << actual.size() << " bytes where " << expected.size()
                << " were expected, first difference at " << (difference.first - actual.begin());
}

void ExpectBoxes(const std::vector<kit::headless::ShownBox>& shown,
                 const std::vector<ExpectedBox>& expected, const TFormMain& form) {
  // Running to the longer of the two lists reports missing boxes as well as surplus ones, and each
  // is reported without ending the check.
  for (std::size_t index = 0; index < std::max(shown.size(), expected.size()); ++index) {
    SCOPED_TRACE(testing::Message() << "box " << index);
    if (index >= shown.size()) {
      ADD_FAILURE() << "not shown: " << expected[index].caption << ": " << expected[index].text;
      continue;
    }
    if (index >= expected.size()) {
      ADD_FAILURE() << "shown too: " << shown[index].caption << ": " << shown[index].text;
      continue;
    }
    EXPECT_EQ(shown[index].text, expected[index].text);
    EXPECT_EQ(shown[index].caption, expected[index].caption);
    // A box not owned by the window must have no owner at all.
    EXPECT_EQ(shown[index].owner, expected[index].ownedByWindow ? &form : nullptr);
    EXPECT_EQ(shown[index].icon,
              expected[index].stopIcon ? kit::MessageIcon::Stop : kit::MessageIcon::Exclamation);
  }
}

void ExpectShare(int bar, kit::ByteCount part, kit::ByteCount whole) {
  if (whole <= 0) {
    EXPECT_EQ(bar, 100) << part << " of nothing";
    return;
  }
  // Division cuts the share: 1 of 3 gives 33. A part larger than the whole is held at 100, as with
  // 5 of 4, which would give 125.
  const kit::ByteCount percent = std::min<kit::ByteCount>(part * 100 / whole, 100);
  // 1 of 4 is exactly 25, so 24 passes as well; 1 of 3 leaves a remainder, so only 33 passes. The
  // ends 0 and 100 get no such leeway.
  const bool whollyDivided = part * 100 % whole == 0 && percent > 0 && percent < 100;
  if (whollyDivided && bar == percent - 1) return;
  EXPECT_EQ(bar, percent) << part << " of " << whole;
}

void ExpectSelectingState(const TFormMain& form, bool stopped, kit::ByteCount total) {
  EXPECT_EQ(form.Height(), kStartHeight);
  EXPECT_TRUE(form.PanelStart->Enabled());
  EXPECT_EQ(form.LabelSelAmount->Caption(), "Seleted " + std::to_string(total) + " bytes");
  // With nothing selected there is nothing to join, so the button must be disabled.
  EXPECT_EQ(form.BitBtnJoin->Enabled(), total > 0);
  EXPECT_EQ(form.BitBtnCancel->Caption(), stopped ? kCancelCaption : "Cancel");
  EXPECT_TRUE(form.LabelJoining->Visible());
  EXPECT_EQ(form.LabelJoining->Caption(), "Joining file:");
  EXPECT_TRUE(form.ProgressBarFile->Visible());
  EXPECT_EQ(form.ProgressBarFile->Position(), 0);
  EXPECT_EQ(form.ProgressBarJoined->Position(), 0);
}

void ExpectRunningState(const TFormMain& form) {
  ExpectEnlargedAndDisabled(form);
  EXPECT_TRUE(form.LabelJoining->Visible());
  EXPECT_TRUE(form.ProgressBarFile->Visible());
  const std::string caption = form.BitBtnCancel->Caption();
  // Both captions are valid, because Cancel may already have been clicked during the run.
  EXPECT_TRUE(caption == "Cancel" || caption == kCancelCaption) << caption;
}

void ExpectRunEnd(const TFormMain& form, const RunEndView& expected) {
  // The whole list of shown boxes is compared, so expected.boxes must name every one of them in
  // order.
  ExpectBoxes(kit::headless::Headless().Boxes(), expected.boxes, form);
  ExpectEnlargedAndDisabled(form);
  EXPECT_EQ(form.LabelJoining->Visible(), !expected.reachedItsEnd);
  EXPECT_EQ(form.ProgressBarFile->Visible(), !expected.reachedItsEnd);
  EXPECT_EQ(form.LabelJoining->Caption(), expected.fileLabel);
  EXPECT_EQ(form.BitBtnCancel->Caption(), expected.cancelCaption);
  EXPECT_EQ(form.ProgressBarFile->Position(), expected.fileBar);
  // A bar that nothing moved stays where it started.
  if (expected.joined == 0) {
    // Kept apart from ExpectShare, which would demand 100 when total is 0 as well.
    EXPECT_EQ(form.ProgressBarJoined->Position(), 0);
  } else {
    ExpectShare(form.ProgressBarJoined->Position(), expected.joined, expected.total);
  }
  EXPECT_EQ(kit::Application->Terminated(), expected.terminated);
}

void ExpectStopFlag(TFormMain& form, bool stopped) {
  // The click tells something only while the program has not been ended yet; otherwise the check
  // stops here.
  ASSERT_FALSE(kit::Application->Terminated());
  // Read before the click, because a click that ends the program must leave the caption as it was.
  // After a call with stopped false the flag is set, so a further call would have to expect true.
  const std::string caption = form.BitBtnCancel->Caption();
  kit::headless::Click(*form.BitBtnCancel);
  EXPECT_EQ(kit::Application->Terminated(), stopped);
  EXPECT_EQ(form.BitBtnCancel->Caption(), stopped ? caption : kCancelCaption);
}

}  // namespace test
