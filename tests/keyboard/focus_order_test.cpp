/*
 * Checks the order in which the keyboard focus moves through the window and where it goes when its
 * control can no longer hold it. The first tests ask the form for its tab order and for its first,
 * next and previous stops, which moves nothing. The last one really sets the focus, changes the
 * window and looks at where the focus is. In all of them a null control stands for the window
 * itself or for no control at all, and each case starts its own window so that no change carries
 * over to the next.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include "kit/peers/headless/user.h"
#include "support/window_test.h"

namespace {

using test::WindowTest;

TEST_F(WindowTest, EveryControlIsOrderedAfterItsParentAndSiblingsByTabOrder) {
  TFormMain& form = StartWindow();
  const std::vector<kit::TControl*> ordered = form.ControlsInTabOrder();
  // The form's own controls and those in the panel make up the whole list. A container added
  // elsewhere would need its controls counted here too.
  EXPECT_EQ(ordered.size(), form.Controls().size() + form.PanelStart->Controls().size());
  for (std::size_t index = 0; index < ordered.size(); ++index) {
    const kit::TControl& control = *ordered[index];
    SCOPED_TRACE(control.Name());
    const auto begin = ordered.begin();
    // The form is not in its own list, so only controls inside another container have a parent to
    // look for.
    if (control.Parent() != &form) {
      // The search covers just the part of the list before this control, and its end is the answer
      // for "not found".
      EXPECT_NE(std::find(begin, begin + index, control.Parent()), begin + index);
    }
    // The sibling listed last before this one has no higher tab order.
    for (std::size_t earlier = index; earlier-- > 0;) {
      // The loop walks backwards from the control before this one, and for the first control it
      // does not run at all. Comparing with the nearest sibling is enough, because every earlier
      // one has been compared with its own neighbour in turn.
      if (ordered[earlier]->Parent() != control.Parent()) continue;
      EXPECT_LE(ordered[earlier]->TabOrder(), control.TabOrder());
      break;
    }
  }
}

// A control is passed over when it is hidden or disabled itself, and also when the panel that
// holds it is: disabling the panel alone takes out every stop but Cancel.
TEST_F(WindowTest, FocusStartsAtTheFirstControlThatTakesInput) {
  const struct {
    const char* state;
    std::function<void(TFormMain&)> apply;
    std::function<kit::TControl*(TFormMain&)> first;
  } cases[] = {
      {"at start", [](TFormMain&) {}, [](TFormMain& form) { return form.FileListBox; }},
      {"file list disabled", [](TFormMain& form) { form.FileListBox->SetEnabled(false); },
       [](TFormMain& form) { return form.DirectoryListBox; }},
      {"file list hidden", [](TFormMain& form) { form.FileListBox->SetVisible(false); },
       [](TFormMain& form) { return form.DirectoryListBox; }},
      {"selection area disabled", [](TFormMain& form) { form.PanelStart->SetEnabled(false); },
       [](TFormMain& form) { return form.BitBtnCancel; }},
      {"nothing takes input",
       [](TFormMain& form) {
         // Hiding the panel removes all the stops inside it, so with Cancel disabled too nothing
         // is left and the answer is null.
         form.PanelStart->SetVisible(false);
         form.BitBtnCancel->SetEnabled(false);
       },
       [](TFormMain&) { return nullptr; }},
  };
  for (const auto& example : cases) {
    SCOPED_TRACE(example.state);
    TFormMain& form = StartWindow();
    example.apply(form);
    EXPECT_EQ(form.FirstFocusable(), example.first(form));
  }
}

// Where the focus goes from a control, or from the window itself (nothing), and what to do to the
// window first.
struct FocusStep {
  // Names the case in a failure.
  const char* step;
  // Runs on the new window before the question is asked; an empty function leaves the window as it
  // started.
  std::function<void(TFormMain&)> apply;
  // Null stands for the window itself, which Tab leaves for the first stop and Shift+Tab for the
  // last.
  std::function<const kit::TControl*(TFormMain&)> leaving;
  // Null where no other control takes input; the control being left is not offered as its own
  // successor.
  std::function<kit::TControl*(TFormMain&)> reached;
};

// The search goes forward through the tab order and round past its end. Leaving the panel skips
// everything inside it, so the next stop is Cancel and not the file list.
TEST_F(WindowTest, TabGoesOnToTheNextControlThatTakesInput) {
  MakeFile("a", 10);
  const FocusStep cases[] = {
      {"from one stop to the next", [](TFormMain&) {},
       [](TFormMain& form) { return form.FileListBox; },
       [](TFormMain& form) { return form.DirectoryListBox; }},
      {"past a disabled button", [](TFormMain&) {},
       [](TFormMain& form) { return form.EditNewFile; },
       [](TFormMain& form) { return form.BitBtnCancel; }},
      {"from the last stop round to the first", [](TFormMain&) {},
       [](TFormMain& form) { return form.BitBtnCancel; },
       [](TFormMain& form) { return form.FileListBox; }},
      {"past a hidden list", [](TFormMain& form) { form.DirectoryListBox->SetVisible(false); },
       [](TFormMain& form) { return form.FileListBox; },
       [](TFormMain& form) { return form.DriveComboBox; }},
      {"out of a container and all it holds", [](TFormMain&) {},
       [](TFormMain& form) { return form.PanelStart; },
       [](TFormMain& form) { return form.BitBtnCancel; }},
      {"with no other control taking input",
       [](TFormMain& form) { form.PanelStart->SetEnabled(false); },
       [](TFormMain& form) { return form.BitBtnCancel; }, [](TFormMain&) { return nullptr; }},
      {"from the window itself to the first", [](TFormMain&) {}, [](TFormMain&) { return nullptr; },
       [](TFormMain& form) { return form.FileListBox; }},
      {"from the window itself past a disabled container",
       [](TFormMain& form) { form.PanelStart->SetEnabled(false); },
       [](TFormMain&) { return nullptr; }, [](TFormMain& form) { return form.BitBtnCancel; }},
  };
  for (const auto& example : cases) {
    SCOPED_TRACE(example.step);
    TFormMain& form = StartWindow();
    example.apply(form);
    // The functions are called on the window of this case, since the controls belong to it and
    // cannot be named before it exists.
    EXPECT_EQ(form.NextFocusable(example.leaving(form)), example.reached(form));
  }
}

// The same cases as for Tab, walked the other way. No stop comes before the panel, so going back
// from it wraps round to Cancel, the same control that Tab reaches. From the window itself the
// search starts at the end: Cancel, or the name field when Cancel is disabled.
TEST_F(WindowTest, ShiftTabGoesBackToThePreviousControlThatTakesInput) {
  MakeFile("a", 10);
  const FocusStep cases[] = {
      {"from one stop to the one before", [](TFormMain&) {},
       [](TFormMain& form) { return form.DirectoryListBox; },
       [](TFormMain& form) { return form.FileListBox; }},
      {"past a disabled button", [](TFormMain&) {},
       [](TFormMain& form) { return form.BitBtnCancel; },
       [](TFormMain& form) { return form.EditNewFile; }},
      {"from the first stop round to the last", [](TFormMain&) {},
       [](TFormMain& form) { return form.FileListBox; },
       [](TFormMain& form) { return form.BitBtnCancel; }},
      {"past a hidden list", [](TFormMain& form) { form.DirectoryListBox->SetVisible(false); },
       [](TFormMain& form) { return form.DriveComboBox; },
       [](TFormMain& form) { return form.FileListBox; }},
      {"out of a container and all it holds", [](TFormMain&) {},
       [](TFormMain& form) { return form.PanelStart; },
       [](TFormMain& form) { return form.BitBtnCancel; }},
      {"with no other control taking input",
       [](TFormMain& form) { form.PanelStart->SetEnabled(false); },
       [](TFormMain& form) { return form.BitBtnCancel; }, [](TFormMain&) { return nullptr; }},
      {"from the window itself to the last", [](TFormMain&) {}, [](TFormMain&) { return nullptr; },
       [](TFormMain& form) { return form.BitBtnCancel; }},
      {"from the window itself past a disabled button",
       [](TFormMain& form) { form.BitBtnCancel->SetEnabled(false); },
       [](TFormMain&) { return nullptr; }, [](TFormMain& form) { return form.EditNewFile; }},
  };
  for (const auto& example : cases) {
    SCOPED_TRACE(example.step);
    TFormMain& form = StartWindow();
    example.apply(form);
    EXPECT_EQ(form.PreviousFocusable(example.leaving(form)), example.reached(form));
  }
}

// Where the focus is once something has happened to the window: the control the focus was in
// stops taking input, or the window is shown.
struct FocusOutcome {
  // Names the case in a failure.
  const char* happening;
  // Both sets the focus and makes the change that may move it, in that order unless the case needs
  // another.
  std::function<void(TFormMain&)> apply;
  // The control expected to hold the focus afterwards, or null for the window itself.
  std::function<kit::TControl*(TFormMain&)> focused;
};

// Takes a pointer, as the form's members are, and needs one that is not null.
void Focus(kit::TControl* control) {
  kit::headless::Focus(*control);
}

// Comparing names instead of pointers makes a failure readable, and null gets a text of its own so
// that it can be compared as well.
std::string NameOf(const kit::TControl* control) {
  return control != nullptr ? control->Name() : "the window itself";
}

// The focus follows the same order as Tab, starting from the control that lost it, and it moves
// only if that control is the one affected, be it directly or through its panel.
TEST_F(WindowTest, TheFocusGoesOnWhereTabWouldTakeItWhenItsControlStopsTakingInput) {
  MakeFile("a", 10);
  const FocusOutcome cases[] = {
      {"Join disabled as the run it started begins",
       [](TFormMain& form) {
         // Join needs a selected file before its click can start a run. The run disables the panel
         // around the button, so the focus has to leave the panel altogether.
         kit::headless::SelectFiles(*form.FileListBox, {"a"});
         Focus(form.BitBtnJoin);
         kit::headless::Click(*form.BitBtnJoin);
       },
       [](TFormMain& form) { return form.BitBtnCancel; }},
      {"the file list disabled",
       [](TFormMain& form) {
         Focus(form.FileListBox);
         form.FileListBox->SetEnabled(false);
       },
       [](TFormMain& form) { return form.DirectoryListBox; }},
      {"the directory list hidden",
       [](TFormMain& form) {
         Focus(form.DirectoryListBox);
         form.DirectoryListBox->SetVisible(false);
       },
       [](TFormMain& form) { return form.DriveComboBox; }},
      {"the panel around the name field disabled",
       [](TFormMain& form) {
         // The stops after the name field that lie in the panel are disabled with it, so the focus
         // goes to Cancel, which lies outside.
         Focus(form.EditNewFile);
         form.PanelStart->SetEnabled(false);
       },
       [](TFormMain& form) { return form.BitBtnCancel; }},
      {"the panel around the drive list hidden",
       [](TFormMain& form) {
         Focus(form.DriveComboBox);
         form.PanelStart->SetVisible(false);
       },
       [](TFormMain& form) { return form.BitBtnCancel; }},
      {"the last stop disabled, round to the first",
       [](TFormMain& form) {
         // Nothing follows Cancel, so the search goes round to the file list.
         Focus(form.BitBtnCancel);
         form.BitBtnCancel->SetEnabled(false);
       },
       [](TFormMain& form) { return form.FileListBox; }},
      {"no other control taking input: the window itself",
       [](TFormMain& form) {
         // The panel is disabled first, which leaves Cancel as the only stop; once that is
         // disabled as well, the focus has nowhere to go but the window.
         form.PanelStart->SetEnabled(false);
         Focus(form.BitBtnCancel);
         form.BitBtnCancel->SetEnabled(false);
       },
       [](TFormMain&) { return nullptr; }},
      {"another control disabled",
       [](TFormMain& form) {
         // The focus is elsewhere when the file list is disabled, so it stays in the name field.
         Focus(form.EditNewFile);
         form.FileListBox->SetEnabled(false);
       },
       [](TFormMain& form) { return form.EditNewFile; }},
      {"the control enabled again",
       [](TFormMain& form) {
         // Disabling the list moves the focus on, and enabling it again does not bring the focus
         // back.
         Focus(form.FileListBox);
         form.FileListBox->SetEnabled(false);
         form.FileListBox->SetEnabled(true);
       },
       [](TFormMain& form) { return form.DirectoryListBox; }},
      {"the window shown",
       [](TFormMain& form) {
         // The list is hidden before the window is shown, so showing it has to choose the first
         // stop that takes input, not simply the first in the order.
         form.FileListBox->SetVisible(false);
         form.Show();
       },
       [](TFormMain& form) { return form.DirectoryListBox; }},
  };
  for (const auto& example : cases) {
    SCOPED_TRACE(example.happening);
    TFormMain& form = StartWindow();
    example.apply(form);
    // Asks the window where the focus really is, unlike the tests above, which ask where it would
    // go.
    EXPECT_EQ(NameOf(form.Focused()), NameOf(example.focused(form)));
  }
}

}  // namespace
