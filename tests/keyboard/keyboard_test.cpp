// Esc on the headless window: with the drive list open it only closes the list.
#include <gtest/gtest.h>

#include "kit/peers/headless/user.h"
#include "support/window_test.h"

namespace {

using kit::headless::PressEscape;
using test::WindowTest;

constexpr const char* kCancelled = "Joining cancel - close this window";

TEST_F(WindowTest, EscWithTheDriveListOpenOnlyClosesTheList) {
  TFormMain& form = StartWindow();
  kit::headless::DropDown(*form.DriveComboBox);
  ASSERT_TRUE(form.DriveComboBox->DroppedDown());
  PressEscape(form);
  EXPECT_FALSE(form.DriveComboBox->DroppedDown());
  EXPECT_EQ(form.BitBtnCancel->Caption(), "Cancel");
  PressEscape(form);
  EXPECT_EQ(form.BitBtnCancel->Caption(), kCancelled);
}

}  // namespace
