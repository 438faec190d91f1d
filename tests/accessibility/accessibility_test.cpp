#include <gtest/gtest.h>

#include <map>

#include "kit/peers/headless/user.h"
#include "support/window_test.h"

namespace {

using kit::headless::ClickItem;
using kit::headless::Modifier;
using test::WindowTest;

TEST_F(WindowTest, EveryControlThatTakesTheFocusSaysWhatItIsFor) {
  MakeFile("a.txt", 10);
  TFormMain& form = StartWindow();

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
  EXPECT_EQ(form.BitBtnCancel->AccessibleName(), form.BitBtnCancel->Caption());
}

// A screen reader hears the description of the item under the cursor after its name, and the
// new description whenever the total changes: the total has to be the one of the selection as it
// now is, and the state that of this item.
TEST_F(WindowTest, TheFileUnderTheCursorIsDescribedByItsStateAndTheNewTotal) {
  MakeFile("a.txt", 10);
  MakeFile("b.txt", 20);
  MakeFile("c.txt", 0);
  TFormMain& form = StartWindow();
  kit::TFileListBox& list = *form.FileListBox;
  EXPECT_EQ(form.Announcement(), "Seleted 0 bytes");

  struct Step {
    int index;
    Modifier modifier;
    std::vector<std::string> descriptions;  // of a.txt, b.txt and c.txt afterwards
  };
  const Step steps[] = {
      {0,
       Modifier::None,
       {"selected, Seleted 10 bytes", "not selected, Seleted 10 bytes",
        "not selected, Seleted 10 bytes"}},
      {1,
       Modifier::Ctrl,
       {"selected, Seleted 30 bytes", "selected, Seleted 30 bytes",
        "not selected, Seleted 30 bytes"}},
      // Shift selects from the item clicked last to this one, and nothing else.
      {2,
       Modifier::Shift,
       {"not selected, Seleted 20 bytes", "selected, Seleted 20 bytes",
        "selected, Seleted 20 bytes"}},
      // The empty file left selected counts for nothing.
      {1,
       Modifier::Ctrl,
       {"not selected, Seleted 0 bytes", "not selected, Seleted 0 bytes",
        "selected, Seleted 0 bytes"}},
  };
  for (const Step& step : steps) {
    ClickItem(list, step.index, step.modifier);
    SCOPED_TRACE(step.index);
    EXPECT_EQ(list.ItemIndex(), step.index);
    for (int index = 0; index < list.Count(); ++index) {
      EXPECT_EQ(list.ItemDescription(index), step.descriptions[index]) << list.Items()[index];
    }
  }
}

TEST_F(WindowTest, OnlyTheSelectionTotalIsAnnounced) {
  MakeFile("a.txt", 10);
  MakeFile("b.txt", 20);
  TFormMain& form = StartWindow();

  Join({"a.txt", "b.txt"});
  // The run changed the other labels' captions and the Cancel button's.
  EXPECT_EQ(form.BitBtnCancel->Caption(), "Joining complete - close this window");
  EXPECT_EQ(form.Announcement(), "Seleted 30 bytes");
}

}  // namespace
