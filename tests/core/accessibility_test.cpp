/*
 * Checks what assistive technology would be told about the main window: a fixed accessible name
 * for each listed control, and which labels are announced. Both tests make their files before
 * starting the window, then read the controls' properties directly.
 */
#include <gtest/gtest.h>

#include <map>

#include "support/window_test.h"

namespace {

using test::WindowTest;

TEST_F(WindowTest, EveryControlThatTakesTheFocusSaysWhatItIsFor) {
  MakeFile("a.txt", 10);
  TFormMain& form = StartWindow();

  // Keyed by the control's address, so that the tab order loop below can look each one up; an
  // entry outside that order still passes.
  const std::map<const kit::TControl*, std::string> names = {
      {form.FileListBox, "Select files to join"},
      {form.DirectoryListBox, "Folders"},
      {form.DriveComboBox, "Drive"},
      {form.EditNewFile, "Join files to"},
      {form.BitBtnJoin, "Join"},
      {form.BitBtnCancel, "Cancel"},
      {form.ProgressBarFile, "Joining file"},
      {form.ProgressBarJoined, "Joined"},
  };
  for (const auto& [control, name] : names) {
    SCOPED_TRACE(control->Name());
    EXPECT_EQ(control->AccessibleName(), name);
  }
  // A control that takes the focus and is missing above would be heard only by its kind.
  for (const kit::TControl* control : form.TabOrderedControls()) {
    SCOPED_TRACE(control->Name());
    EXPECT_TRUE(names.contains(control));
  }
}

TEST_F(WindowTest, TheSelectionTotalIsAnnouncedAndTheCancelButtonIsHeardByItsNewCaption) {
  MakeFile("a.txt", 10);
  MakeFile("b.txt", 20);
  TFormMain& form = StartWindow();

  for (const kit::TLabel* label : {form.Label1, form.Label2, form.Label3, form.LabelJoining}) {
    EXPECT_FALSE(label->Announced()) << label->Name();
  }
  EXPECT_TRUE(form.LabelSelAmount->Announced());

  Join({"a.txt", "b.txt"});
  EXPECT_EQ(form.BitBtnCancel->Caption(), "Joining complete - close this window");
  // Compared with the caption after the run, so a name left at the earlier "Cancel" fails here.
  EXPECT_EQ(form.BitBtnCancel->AccessibleName(), form.BitBtnCancel->Caption());
}

}  // namespace
