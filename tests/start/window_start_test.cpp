/*
 * Opens the program's window and checks the state a user would first meet: layout, tab order,
 * texts, the listed directory and the Join button. Files go into Directory() before StartWindow(),
 * since the lists are compared right after the start with nothing refreshed in between. The last
 * test sends exceptions through the application and reads the message boxes that Peer() recorded.
 */
#include <gtest/gtest.h>

#include "kit/peers/headless/user.h"
#include "support/file_bytes.h"
#include "support/window_test.h"

namespace {

using test::WindowTest;

struct Placement {
  const kit::TControl* control;
  const kit::TControl* parent;
  int left, top, width, height;
  const char* caption;
};

TEST_F(WindowTest, StartsWithEveryControlInPlace) {
  MakeFile("a.txt", 10);
  TFormMain& form = StartWindow();

  EXPECT_EQ(form.Caption(), "Plyweld");
  EXPECT_EQ(form.ClientWidth(), 313);
  EXPECT_EQ(form.ClientHeight(), 209);
  EXPECT_EQ(form.FontName(), "MS Sans Serif");
  const Placement placements[] = {
      {form.LabelJoining, &form, 8, 216, 52, 13, "Joining file:"},
      {form.Label3, &form, 8, 256, 34, 13, "Joined:"},
      {form.PanelStart, &form, 0, 0, 313, 209, ""},
      {form.ProgressBarFile, &form, 8, 232, 297, 16, ""},
      {form.ProgressBarJoined, &form, 8, 272, 297, 16, ""},
      {form.BitBtnCancel, &form, 8, 296, 297, 25, "Cancel"},
      {form.Label1, form.PanelStart, 8, 8, 85, 13, "Select files to join:"},
      {form.Label2, form.PanelStart, 8, 152, 55, 13, "Join files to:"},
      {form.FileListBox, form.PanelStart, 8, 24, 145, 121, ""},
      {form.DirectoryListBox, form.PanelStart, 160, 24, 145, 97, ""},
      {form.DriveComboBox, form.PanelStart, 160, 128, 145, 19, ""},
      {form.EditNewFile, form.PanelStart, 8, 168, 145, 21, ""},
      {form.BitBtnJoin, form.PanelStart, 160, 168, 145, 25, "Join"},
  };
  for (const Placement& placement : placements) {
    SCOPED_TRACE(placement.control->Name());
    EXPECT_EQ(placement.control->Parent(), placement.parent);
    EXPECT_EQ(placement.control->Left(), placement.left);
    EXPECT_EQ(placement.control->Top(), placement.top);
    EXPECT_EQ(placement.control->Width(), placement.width);
    EXPECT_EQ(placement.control->Height(), placement.height);
    EXPECT_EQ(placement.control->Caption(), placement.caption);
    // This holds for the progress controls too: their tops run from 216 to 296, below the client
    // height of 209, so the window's height keeps them out of sight and not their Visible flag.
    EXPECT_TRUE(placement.control->Visible());
  }

  const std::vector<kit::TControl*> tabOrder = {form.FileListBox,   form.DirectoryListBox,
                                                form.DriveComboBox, form.EditNewFile,
                                                form.BitBtnJoin,    form.BitBtnCancel};
  EXPECT_EQ(form.TabOrderedControls(), tabOrder);
  EXPECT_EQ(form.CancelButton(), form.BitBtnCancel);
  EXPECT_EQ(form.EditNewFile->Text(), "joinedfiles.txt");
  EXPECT_TRUE(form.FileListBox->MultiSelect());
  EXPECT_FALSE(form.LabelJoining->ShowAccelChar());
}

TEST_F(WindowTest, StartsInTheCurrentDirectoryWithNothingSelected) {
  // b.txt is made first, so a list that kept the order of creation would fail the comparison
  // below.
  MakeFile("b.txt", 10);
  MakeFile("a.txt", 700);
  TFormMain& form = StartWindow();

  EXPECT_EQ(form.DirectoryListBox->Directory(), test::TextOf(Directory()));
  EXPECT_EQ(form.FileListBox->Items(), (std::vector<std::string>{"a.txt", "b.txt"}));
  // The directory holds 710 bytes, yet the total is 0, because it follows the selection and not
  // the listing.
  EXPECT_EQ(form.LabelSelAmount->Caption(), "Seleted 0 bytes");
  EXPECT_FALSE(form.BitBtnJoin->Enabled());
  EXPECT_EQ(form.DriveComboBox->Drives().at(form.DriveComboBox->ItemIndex()).root,
            kit::Application->FileSystem().DriveOf(form.DirectoryListBox->Directory()));
  EXPECT_TRUE(Boxes().empty());
}

TEST_F(WindowTest, UnhandledFailureIsShownByTheApplication) {
  StartWindow();
  // The cases fit one rule: a full stop is added when the last character's code is above that of
  // '.' (46). So "a/" gains one, as '/' is 47, while "dash-" (45) and "a," (44) stay as they are.
  // An empty text stays empty.
  const struct {
    const char* raised;
    const char* shown;
  } cases[] = {
      {"Disk full", "Disk full."},
      {"I/O error 5", "I/O error 5."},
      {"Done.", "Done."},
      {"Stop!", "Stop!"},
      {"(x)", "(x)"},
      {"a,", "a,"},
      {"trailing ", "trailing "},
      {"dash-", "dash-"},
      {"a/", "a/."},
      {"", ""},
  };
  for (const auto& example : cases) {
    // Boxes pile up across deliveries; without this the count of one below would fail from the
    // second case on.
    Peer().ClearBoxes();
    kit::Application->Deliver([&] { throw std::runtime_error(example.raised); });
    // Stops the test here when there is no box, as the lines below index the first one.
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(Boxes()[0].text, example.shown);
    EXPECT_EQ(Boxes()[0].caption, "Plyweld");
    EXPECT_EQ(Boxes()[0].icon, kit::MessageIcon::Stop);
    EXPECT_EQ(Boxes()[0].owner, nullptr);
  }
}

}  // namespace
