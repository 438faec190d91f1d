/*
 * Compares the real window, its boxes and the output file with what a test expects at each stage:
 * selecting, running and after a run. The running check and the outcome check share the test for
 * the enlarged, disabled window, because that look remains once the run is over. Most checks only
 * read the form and let the test go on after a mismatch, but ExpectStopFlag() clicks Cancel and so
 * changes what later checks would see.
 */
#include "reliability/window_checks.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "kit/peers/headless/user.h"
#include "kit/widgets/application.h"
#include "kit/widgets/panel.h"
#include "support/file_bytes.h"

namespace reliability {

namespace {

constexpr int kStartHeight = 209 + kit::kDialogFrameHeight;
constexpr int kEnlargedHeight = 353;

void ExpectEnlargedAndDisabled(const TFormMain& form) {
  EXPECT_EQ(form.Height(), kEnlargedHeight);
  EXPECT_FALSE(form.PanelStart->Enabled());
  EXPECT_FALSE(form.BitBtnJoin->Enabled());
  EXPECT_TRUE(form.Label3->Visible());
  EXPECT_TRUE(form.ProgressBarJoined->Visible());
}

}  // namespace

void ExpectSameBytes(const std::string& actual, const std::string& expected) {
  if (actual == expected) return;
  // Given both ends, mismatch stops at the shorter string: "abc" against "abcd" reports a first
  // difference at 3, the length of the shorter one.
  const auto difference =
      std::mismatch(actual.begin(), actual.end(), expected.begin(), expected.end());
  ADD_FAILURE() << "bytes differ: " << actual.size() << " bytes where " << expected.size()
                << " were expected, first difference at " << (difference.first - actual.begin());
}

void ExpectBoxes(const std::vector<kit::headless::ShownBox>& shown,
                 const std::vector<ModelBox>& expected, const TFormMain& form) {
  // Guards the indexing below. A wrong count ends this function alone, so ExpectRunOutcome() still
  // goes on to check the output and the window.
  ASSERT_EQ(shown.size(), expected.size());
  for (std::size_t index = 0; index < shown.size(); ++index) {
    SCOPED_TRACE(testing::Message() << "box " << index);
    EXPECT_EQ(shown[index].text, expected[index].text);
    EXPECT_EQ(shown[index].caption, expected[index].caption);
    EXPECT_EQ(shown[index].owner, expected[index].ownedByWindow ? &form : nullptr);
    EXPECT_EQ(shown[index].icon,
              expected[index].stopIcon ? kit::MessageIcon::Stop : kit::MessageIcon::Exclamation);
  }
}

void ExpectSelectingState(const TFormMain& form, bool stopped, kit::ByteCount total) {
  EXPECT_EQ(form.Height(), kStartHeight);
  EXPECT_TRUE(form.PanelStart->Enabled());
  EXPECT_EQ(form.LabelSelAmount->Caption(), "Seleted " + std::to_string(total) + " bytes");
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
  // Both captions are allowed, because Cancel may or may not have been pressed by the time of the
  // look.
  EXPECT_TRUE(caption == "Cancel" || caption == kCancelCaption) << caption;
}

void ExpectRunOutcome(const TFormMain& form, const RunOutcome& expected,
                      const std::filesystem::path& output) {
  ExpectBoxes(kit::headless::Headless().Boxes(), expected.boxes, form);
  // An output left empty must exist as well, and is compared with the expected bytes like a filled
  // one. If the file is missing, the function ends here and the window goes unchecked.
  if (expected.outputCreated || expected.outputLeftEmpty) {
    ASSERT_TRUE(std::filesystem::is_regular_file(output));
    ExpectSameBytes(test::ReadBytes(output), expected.output);
  }
  ExpectEnlargedAndDisabled(form);
  // The file label and its bar stay visible only when the output could not be created or its close
  // failed; after other ends both must be hidden.
  const bool progressShown =
      expected.end == RunEnd::FailedToCreate || expected.end == RunEnd::CloseFailed;
  EXPECT_EQ(form.LabelJoining->Visible(), progressShown);
  EXPECT_EQ(form.ProgressBarFile->Visible(), progressShown);
  EXPECT_EQ(form.LabelJoining->Caption(), expected.fileLabel);
  EXPECT_EQ(form.BitBtnCancel->Caption(), expected.cancelCaption);
  // A bar for which the model gives no value is left unchecked; a value of 0 is still compared.
  if (expected.fileBar) {
    EXPECT_EQ(form.ProgressBarFile->Position(), *expected.fileBar);
  }
  if (expected.joinedBar) {
    EXPECT_EQ(form.ProgressBarJoined->Position(), *expected.joinedBar);
  }
  EXPECT_EQ(kit::Application->Terminated(), expected.terminated);
}

void ExpectStopFlag(TFormMain& form, bool stopped) {
  ASSERT_FALSE(kit::Application->Terminated());
  // Read before the click for comparison: with the flag set, the click must end the program and
  // leave this caption alone; with it clear, the program goes on and the caption becomes
  // kCancelCaption.
  const std::string caption = form.BitBtnCancel->Caption();
  kit::headless::Click(*form.BitBtnCancel);
  EXPECT_EQ(kit::Application->Terminated(), stopped);
  EXPECT_EQ(form.BitBtnCancel->Caption(), stopped ? caption : kCancelCaption);
}

}  // namespace reliability
