// What the file list makes of the raw input a toolkit reports: which of it is a click.
#include <gtest/gtest.h>

#include <ostream>
#include <vector>

#include "kit/peers/headless/user.h"
#include "support/window_test.h"

namespace {

using kit::ListInput;
using kit::MouseButton;
using test::WindowTest;

struct Raised {
  int clicks = 0;
  int changes = 0;
  bool operator==(const Raised&) const = default;
};

void PrintTo(const Raised& raised, std::ostream* out) {
  *out << raised.clicks << " OnClick, " << raised.changes << " OnChange";
}

// Each input comes with the selection and the focus rectangle that the toolkit's list made of
// it; the list starts with its first row pressed and selected.
TEST_F(WindowTest, ARowPressedWithTheLeftButtonClicksAndOtherInputOnlyWhenTheSelectionDiffers) {
  const struct {
    const char* input;
    ListInput raw;
    std::vector<bool> selected;
    int itemIndex;
    Raised raised;
  } cases[] = {
      {"left press on the selected row",
       ListInput::Press(MouseButton::Left, 0),
       {1, 0, 0},
       0,
       {1, 0}},
      {"left press on another row", ListInput::Press(MouseButton::Left, 1), {0, 1, 0}, 1, {1, 1}},
      {"left press below the last row",
       ListInput::Press(MouseButton::Left, -1),
       {1, 0, 0},
       0,
       {0, 0}},
      {"left press past the rows the list has",
       ListInput::Press(MouseButton::Left, 3),
       {1, 0, 0},
       0,
       {0, 0}},
      {"left press below the rows that clears the selection",
       ListInput::Press(MouseButton::Left, -1),
       {0, 0, 0},
       0,
       {1, 0}},
      {"right press on the selected row",
       ListInput::Press(MouseButton::Right, 0),
       {1, 0, 0},
       0,
       {0, 0}},
      {"right press that selects its row",
       ListInput::Press(MouseButton::Right, 2),
       {0, 0, 1},
       2,
       {1, 1}},
      {"middle press on a row", ListInput::Press(MouseButton::Other, 1), {1, 0, 0}, 0, {0, 0}},
      {"key that only moves the focus rectangle", ListInput::Other(), {1, 0, 0}, 1, {0, 0}},
      {"key that moves the selection", ListInput::Other(), {0, 1, 0}, 1, {1, 1}},
      {"Ctrl+Space that adds a row", ListInput::Other(), {1, 1, 0}, 0, {1, 0}},
      {"the release after a press", ListInput::Other(), {1, 0, 0}, 0, {0, 0}},
  };
  MakeFile("a", 1);
  MakeFile("b", 10);
  MakeFile("c", 100);
  for (const auto& example : cases) {
    SCOPED_TRACE(example.input);
    TFormMain& form = StartWindow();
    kit::TFileListBox& list = *form.FileListBox;
    kit::headless::ClickItem(list, 0);
    Raised raised;
    list.OnClick = [&](kit::TObject*) { ++raised.clicks; };
    list.OnChange = [&](kit::TObject*) { ++raised.changes; };

    list.UserInput(example.raw, example.selected, example.itemIndex);
    EXPECT_EQ(raised, example.raised);
    // Input that raises nothing leaves the list as it was.
    const std::vector<bool> before = {true, false, false};
    const bool taken = raised.clicks > 0;
    EXPECT_EQ(list.Selection(), taken ? example.selected : before);
    EXPECT_EQ(list.ItemIndex(), taken ? example.itemIndex : 0);
  }
}

}  // namespace
