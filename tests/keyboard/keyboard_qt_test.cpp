/*
 * Drives the window of the Qt build with key presses and checks which control ends up with the
 * focus, which button was clicked and whether a join wrote its output. A test starts the window,
 * reaches the widget behind a form's control with WidgetOf, sends keys with Press and reads the
 * effect back from the form, from QApplication or from the disk. Where Join must be enabled, a.txt
 * is made before the window starts and its row is clicked first. Cancel's caption records clicks:
 * the first turns it into kCancelling, the second ends the application.
 */
#include <QApplication>
#include <QComboBox>
#include <QGuiApplication>
#include <QTest>
#include <filesystem>
#include <functional>
#include <iostream>
#include <vector>

#include "support/qt/qt_window_test.h"

namespace {

using test::QtWindowTest;

const char kCancelling[] = "Joining cancel - close this window";

TEST_F(QtWindowTest, TabVisitsEveryStopInOrderAndReachesTheCancelButtonOutOfSight) {
  MakeFile("a.txt", 10);
  TFormMain& form = StartWindow();
  ClickRow(WidgetOf<QListWidget>(*form.FileListBox), 0);
  ASSERT_TRUE(form.BitBtnJoin->Enabled());

  // The click on the row left the focus in the file list, so the walk begins at the control after
  // it and comes back to it last.
  const std::vector<const kit::TControl*> stops = {form.DirectoryListBox, form.DriveComboBox,
                                                   form.EditNewFile,      form.BitBtnJoin,
                                                   form.BitBtnCancel,     form.FileListBox};
  for (const kit::TControl* stop : stops) {
    Press(Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), &WidgetOf<QWidget>(*stop)) << stop->Name();
  }
  // The forward walk ended on the last stop, which still has the focus; going back therefore
  // starts one before it, at Cancel.
  for (auto stop = stops.rbegin() + 1; stop != stops.rend(); ++stop) {
    // Qt reports Shift+Tab as a key of its own, Backtab, with Shift still set.
    Press(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget(), &WidgetOf<QWidget>(**stop)) << (*stop)->Name();
  }
}

// Qt keeps a chain of its own for Tab; the window asks the form instead, so another chain
// changes nothing.
TEST_F(QtWindowTest, TabAndShiftTabFollowTheFormWhateverQtsOwnChainSays) {
  MakeFile("a.txt", 10);
  TFormMain& form = StartWindow();
  // Join is no stop here, since without a selected file it is disabled.
  const std::vector<const kit::TControl*> stops = {form.FileListBox, form.DirectoryListBox,
                                                   form.DriveComboBox, form.EditNewFile,
                                                   form.BitBtnCancel};
  // Each call puts the earlier stop after the later one, (4, 3) down to (1, 0), so Qt's chain runs
  // exactly backwards. Stopping at 1 keeps index - 1 from wrapping.
  for (std::size_t index = stops.size() - 1; index > 0; --index) {
    QWidget::setTabOrder(&WidgetOf<QWidget>(*stops[index]), &WidgetOf<QWidget>(*stops[index - 1]));
  }
  // From the window itself, with no control focused, Tab starts at the first stop.
  Window().setFocus(Qt::OtherFocusReason);
  ASSERT_EQ(QApplication::focusWidget(), &Window());

  const auto focused = [] { return QApplication::focusWidget()->objectName().toStdString(); };
  for (const kit::TControl* stop : stops) {
    Press(Qt::Key_Tab);
    EXPECT_EQ(focused(), stop->Name());
  }
  Press(Qt::Key_Tab);
  EXPECT_EQ(focused(), stops.front()->Name()) << "round again";
  // The focus is on the first stop again, so the first Shift+Tab must wrap round to Cancel.
  for (auto stop = stops.rbegin(); stop != stops.rend(); ++stop) {
    Press(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(focused(), (*stop)->Name());
  }
}

TEST_F(QtWindowTest, SpaceAndEnterClickTheFocusedButtonAndNoOtherButtonIsDefault) {
  MakeFile("a.txt", 10);
  TFormMain& form = StartWindow();
  ClickRow(WidgetOf<QListWidget>(*form.FileListBox), 0);

  // Enter in the name field reaches no button, though Join could be pressed.
  WidgetOf<QWidget>(*form.EditNewFile).setFocus(Qt::TabFocusReason);
  Press(Qt::Key_Return);
  EXPECT_EQ(form.Height(), 234);
  EXPECT_FALSE(std::filesystem::exists(Directory() / "joinedfiles.txt"));

  QWidget& cancel = WidgetOf<QWidget>(*form.BitBtnCancel);
  ASSERT_GE(cancel.geometry().top(), Window().height()) << "the button is out of sight";
  cancel.setFocus(Qt::TabFocusReason);
  // Space and Enter must count as one click each: had Space clicked twice, the program would have
  // ended before Enter was pressed.
  Press(Qt::Key_Space);
  EXPECT_EQ(form.BitBtnCancel->Caption(), kCancelling);
  EXPECT_FALSE(kit::Application->Terminated());
  Press(Qt::Key_Return);
  EXPECT_TRUE(kit::Application->Terminated());
}

TEST_F(QtWindowTest, EscapeWithoutModifiersClicksCancelFromAnywhere) {
  TFormMain& form = StartWindow();

  // All three presses go to one window, so a click let through by one modifier also fails the
  // checks after it.
  for (Qt::KeyboardModifier modifier : {Qt::ShiftModifier, Qt::ControlModifier, Qt::AltModifier}) {
    Press(Qt::Key_Escape, modifier);
    EXPECT_EQ(form.BitBtnCancel->Caption(), "Cancel") << "modifier " << modifier;
  }
  Press(Qt::Key_Escape);
  EXPECT_EQ(form.BitBtnCancel->Caption(), kCancelling);
  EXPECT_FALSE(kit::Application->Terminated());

  // The name field, too, leaves Esc to the window.
  WidgetOf<QWidget>(*form.EditNewFile).setFocus(Qt::TabFocusReason);
  Press(Qt::Key_Escape);
  EXPECT_TRUE(kit::Application->Terminated());
}

TEST_F(QtWindowTest, EscapeWithTheDriveListOpenOnlyClosesTheList) {
  TFormMain& form = StartWindow();
  auto& drives = WidgetOf<QComboBox>(*form.DriveComboBox);

  Click(drives);
  // The list must be seen open before Esc is sent, or that Esc would go to the window and click
  // Cancel.
  ASSERT_TRUE(QTest::qWaitFor([&] { return form.DriveComboBox->DroppedDown(); }, 5000));
  Press(Qt::Key_Escape);
  ASSERT_TRUE(QTest::qWaitFor([&] { return !form.DriveComboBox->DroppedDown(); }, 5000));
  EXPECT_FALSE(drives.view()->isVisible());
  EXPECT_EQ(form.BitBtnCancel->Caption(), "Cancel");

  // A window system keeps the window active under its list; the offscreen platform hands the
  // activation to the list and does not give it back.
  Window().activateWindow();
  ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == &Window(); }, 5000));
  Press(Qt::Key_Escape);
  EXPECT_EQ(form.BitBtnCancel->Caption(), kCancelling);
}

// Enter with a modifier is left to Qt's widgets, which do nothing with it.
TEST_F(QtWindowTest, EnterWithAModifierOnTheFocusedJoinButtonDoesNothing) {
  MakeFile("a.txt", 10);
  TFormMain& form = StartWindow();
  ClickRow(WidgetOf<QListWidget>(*form.FileListBox), 0);
  WidgetOf<QWidget>(*form.BitBtnJoin).setFocus(Qt::TabFocusReason);
  ASSERT_EQ(form.Focused(), form.BitBtnJoin);

  for (Qt::KeyboardModifier modifier : {Qt::ShiftModifier, Qt::ControlModifier, Qt::AltModifier}) {
    Press(Qt::Key_Return, modifier);
    // The keypad's Enter is a different key in Qt and carries KeypadModifier, so both keys are
    // tried with each modifier.
    Press(Qt::Key_Enter, modifier | Qt::KeypadModifier);
    EXPECT_FALSE(std::filesystem::exists(Directory() / "joinedfiles.txt")) << modifier;
  }
  EXPECT_EQ(form.Height(), 234);
  // The keypad flag alone does not count as a modifier. This press joins, which also shows that
  // the button could have been pressed all along.
  Press(Qt::Key_Enter, Qt::KeypadModifier);
  EXPECT_EQ(form.BitBtnCancel->Caption(), "Joining complete - close this window");
}

TEST_F(QtWindowTest, AFocusedControlThatStopsTakingInputGivesTheFocusOnAsTheFormSays) {
  MakeFile("a.txt", 10);
  const struct {
    const char* happening;
    std::function<void(TFormMain&)> apply;
    std::function<const kit::TControl*(TFormMain&)> focused;  // nothing: the window itself
  } cases[] = {
      {"Join pressed by Enter",
       [this](TFormMain& form) {
         ClickRow(WidgetOf<QListWidget>(*form.FileListBox), 0);
         WidgetOf<QWidget>(*form.BitBtnJoin).setFocus(Qt::TabFocusReason);
         Press(Qt::Key_Return);
       },
       [](TFormMain& form) { return form.BitBtnCancel; }},
      {"the directory list hidden",
       [this](TFormMain& form) {
         WidgetOf<QWidget>(*form.DirectoryListBox).setFocus(Qt::TabFocusReason);
         // The focus moves forward from the hidden control to the next stop, not back to the
         // first.
         form.DirectoryListBox->SetVisible(false);
       },
       [](TFormMain& form) { return form.DriveComboBox; }},
      {"no other control taking input",
       [this](TFormMain& form) {
         // The panel goes first, so that Cancel is the last control taking input and disabling it
         // leaves the focus nowhere to go but the window.
         form.PanelStart->SetEnabled(false);
         WidgetOf<QWidget>(*form.BitBtnCancel).setFocus(Qt::TabFocusReason);
         form.BitBtnCancel->SetEnabled(false);
       },
       [](TFormMain&) { return nullptr; }},
  };
  for (const auto& example : cases) {
    SCOPED_TRACE(example.happening);
    TFormMain& form = StartWindow();
    example.apply(form);
    // Named as their widgets are: the window itself by the form's name.
    const kit::TControl& focused = example.focused(form) != nullptr ? *example.focused(form) : form;
    // Focused() is null when the window itself has the focus; the form's name then stands in for
    // it.
    EXPECT_EQ(form.Focused() != nullptr ? form.Focused()->Name() : form.Name(), focused.Name());
    const QWidget* widget = QApplication::focusWidget();
    // With no focused widget at all the comparison fails on a readable text instead of
    // dereferencing null.
    EXPECT_EQ(widget != nullptr ? widget->objectName().toStdString() : "no widget", focused.Name());
  }
}

}  // namespace
