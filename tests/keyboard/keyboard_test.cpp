// Esc and Enter on the headless window: with the drive list open Esc only closes the list; Enter
// goes to the focused control alone.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "kit/peers/headless/user.h"
#include "support/file_bytes.h"
#include "support/window_test.h"

namespace {

using kit::headless::PressEscape;
using test::WindowTest;

constexpr const char* kCancelled = "Joining cancel - close this window";
constexpr const char* kComplete = "Joining complete - close this window";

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

// What Enter can set off in this window: a join, or a directory opened.
enum class EnterOutcome { Nothing, Joined, Opened };

TEST_F(WindowTest, EnterGoesToTheFocusedControlAloneAndOnlyWithoutModifiers) {
  const std::string bytes = MakeFile("a.txt", 10);
  std::filesystem::create_directory(Directory() / "sub");
  test::WriteBytes(Directory() / "sub" / "inner.txt", "1234");
  using Focus = std::function<kit::TControl*(TFormMain&)>;
  const Focus join = [](TFormMain& form) { return form.BitBtnJoin; };
  const Focus directories = [](TFormMain& form) { return form.DirectoryListBox; };
  const struct {
    const char* where;
    Focus focus;  // nothing: the window itself has the focus
    kit::HeldModifiers held;
    EnterOutcome outcome;
    bool kept;  // from the toolkit, which otherwise does with the key what it does by itself
  } cases[] = {
      {"on the Join button", join, {}, EnterOutcome::Joined, true},
      {"on the directory list", directories, {}, EnterOutcome::Opened, true},
      {"in the name field",
       [](TFormMain& form) { return form.EditNewFile; },
       {},
       EnterOutcome::Nothing,
       true},
      {"in the file list",
       [](TFormMain& form) { return form.FileListBox; },
       {},
       EnterOutcome::Nothing,
       true},
      {"on the drive list",
       [](TFormMain& form) { return form.DriveComboBox; },
       {},
       EnterOutcome::Nothing,
       false},
      {"on the window itself",
       [](TFormMain&) { return nullptr; },
       {},
       EnterOutcome::Nothing,
       false},
      {"with Shift on the Join button", join, {.shift = true}, EnterOutcome::Nothing, false},
      {"with Ctrl on the Join button", join, {.control = true}, EnterOutcome::Nothing, false},
      {"with Alt on the Join button", join, {.alt = true}, EnterOutcome::Nothing, false},
      {"with Ctrl on the directory list",
       directories,
       {.control = true},
       EnterOutcome::Nothing,
       false},
  };
  for (const auto& example : cases) {
    SCOPED_TRACE(example.where);
    TFormMain& form = StartWindow();
    kit::headless::SelectFiles(*form.FileListBox, {"a.txt"});
    kit::headless::HighlightDirectory(*form.DirectoryListBox, "sub");
    if (kit::TControl* control = example.focus(form)) {
      kit::headless::Focus(*control);
      ASSERT_EQ(form.Focused(), control);
    } else {
      form.FocusEntered(nullptr);  // as a toolkit reports it
    }

    EXPECT_EQ(kit::headless::PressEnter(form, example.held), example.kept);

    const bool joined = example.outcome == EnterOutcome::Joined;
    const bool written = std::filesystem::exists(Directory() / "joinedfiles.txt");
    EXPECT_EQ(written, joined);
    if (joined && written) {
      EXPECT_EQ(Output(), bytes);
    }
    // No button is a default one that Enter clicks from elsewhere.
    EXPECT_EQ(form.BitBtnCancel->Caption(), joined ? kComplete : "Cancel");
    EXPECT_EQ(
        form.DirectoryListBox->Directory(),
        test::TextOf(example.outcome == EnterOutcome::Opened ? Directory() / "sub" : Directory()));
    std::filesystem::remove(Directory() / "joinedfiles.txt");
  }
}

}  // namespace
