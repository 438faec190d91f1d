/*
 * Stops a run, or asks the program to end, at chosen moments, and checks what was written and what
 * the Cancel button then says. The headless peer numbers its pending-events calls and hands each
 * number to OnPump, so a test acts as the user in the middle of Join, on the same thread. A first
 * press asks for a stop and a second ends the program, but a run under way returns before the
 * program ends. The numbers depend on how often the run looks at its events, so a change there
 * shifts them.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "kit/peers/headless/user.h"
#include "support/file_bytes.h"
#include "support/window_test.h"

namespace {

using kit::headless::Click;
using kit::headless::PressEscape;
using test::WindowTest;

constexpr const char* kCancelled = "Joining cancel - close this window";
constexpr const char* kComplete = "Joining complete - close this window";

// Pending-events calls of a run over a list whose first item is selected: 1 after enlarging the
// window, one after measuring each selected file, one before the first item, then one after each
// block copied.
constexpr int AfterSecondBlock(int selected) {
  // With two files selected, call 1 follows the enlarging, 2 and 3 the measuring, 4 precedes the
  // first item, and 5 and 6 follow its first two blocks: 2 + 4 = 6.
  return selected + 4;
}

// No run is under way here: the first press only changes the caption, and the second is what ends
// the program.
TEST_F(WindowTest, EscTwiceAtStartEndsTheProgramAndCreatesNothing) {
  MakeFile("a", 10);
  TFormMain& form = StartWindow();
  PressEscape(form);
  EXPECT_EQ(form.BitBtnCancel->Caption(), kCancelled);
  EXPECT_FALSE(kit::Application->Terminated());
  PressEscape(form);
  EXPECT_TRUE(kit::Application->Terminated());
  EXPECT_FALSE(std::filesystem::exists(Directory() / "joinedfiles.txt"));
}

// Two blocks of 1024 bytes are written when the click comes, so 2048 of 10240 bytes remain in the
// output and the file's bar stands at 20 percent. The output is kept, not deleted, and "b" adds
// nothing to it.
TEST_F(WindowTest, CancelDuringTheSecondBlockKeepsWhatWasWritten) {
  const std::string big = MakeFile("a", 10240, 1);
  MakeFile("b", 100, 2);
  TFormMain& form = StartWindow();
  std::vector<std::string> captionsLater;
  Peer().OnPump = [&](int pump) {
    if (pump == AfterSecondBlock(2)) Click(*form.BitBtnCancel);
    if (pump > AfterSecondBlock(2)) captionsLater.push_back(form.BitBtnCancel->Caption());
  };
  Join({"a", "b"});

  EXPECT_EQ(Output(), big.substr(0, 2048));
  EXPECT_EQ(form.ProgressBarFile->Position(), 20);
  EXPECT_EQ(form.BitBtnCancel->Caption(), kCancelled);
  EXPECT_FALSE(form.ProgressBarFile->Visible());
  EXPECT_FALSE(kit::Application->Terminated());
  EXPECT_TRUE(Boxes().empty());
  // The handler's own call, then one before the second item, which is passed over.
  EXPECT_EQ(captionsLater, (std::vector<std::string>{kCancelled, kCancelled}));

  Click(*form.BitBtnCancel);
  EXPECT_TRUE(kit::Application->Terminated());
}

// The second click arrives in the pending-events call that the first click's handler makes itself,
// so it is taken while that handler is still running.
TEST_F(WindowTest, SecondClickDuringACopyEndsTheProgramOnceTheRunReturns) {
  const std::string big = MakeFile("a", 10240, 1);
  TFormMain& form = StartWindow();
  Peer().OnPump = [&](int pump) {
    if (pump == AfterSecondBlock(1)) Click(*form.BitBtnCancel);
    if (pump == AfterSecondBlock(1) + 1) Click(*form.BitBtnCancel);
  };
  Join({"a"});
  EXPECT_TRUE(kit::Application->Terminated());
  EXPECT_EQ(Output(), big.substr(0, 2048));
  EXPECT_EQ(form.BitBtnCancel->Caption(), kCancelled);
}

// The click falls in the call after the enlarging, before the run resets its request to stop. The
// caption already reads as cancelled and stays so during the copy, yet all 5000 bytes are written
// and the end of the run replaces it.
TEST_F(WindowTest, ClickBeforeTheRunClearsItsFlagIsUndone) {
  const std::string a = MakeFile("a", 5000, 1);
  TFormMain& form = StartWindow();
  std::string captionDuringCopy;
  Peer().OnPump = [&](int pump) {
    if (pump == 1) Click(*form.BitBtnCancel);
    if (pump == AfterSecondBlock(1)) captionDuringCopy = form.BitBtnCancel->Caption();
  };
  Join({"a"});
  EXPECT_EQ(captionDuringCopy, kCancelled);
  EXPECT_EQ(Output(), a);
  EXPECT_EQ(form.BitBtnCancel->Caption(), kComplete);
  EXPECT_FALSE(kit::Application->Terminated());
}

TEST_F(WindowTest, PressInSelectingStateThenClickBeforeTheRunEndsTheProgramAfterIt) {
  const std::string a = MakeFile("a", 5000, 1);
  TFormMain& form = StartWindow();
  PressEscape(form);
  // Calls are counted from the window's start, and the press above may have used some, so the call
  // after the enlarging is reckoned from the present count, not taken to be 1.
  const int afterEnlarging = Peer().PumpCount() + 1;
  Peer().OnPump = [&](int pump) {
    if (pump == afterEnlarging) Click(*form.BitBtnCancel);
  };
  Join({"a"});
  // The press before the run and the click at its start count as two, so the program ends,
  // although the run's reset lets the copy finish.
  EXPECT_TRUE(kit::Application->Terminated());
  EXPECT_EQ(Output(), a);
  EXPECT_EQ(form.BitBtnCancel->Caption(), kComplete);
}

// After a completed run a single press is enough, where at the start it takes two.
TEST_F(WindowTest, ClickAfterTheRunEndsTheProgram) {
  MakeFile("a", 10);
  TFormMain& form = StartWindow();
  Join({"a"});
  ASSERT_FALSE(kit::Application->Terminated());
  PressEscape(form);
  EXPECT_TRUE(kit::Application->Terminated());
}

// The message loop ends only when the handler that saw the request has returned.
TEST_F(WindowTest, ClosingTheWindowDuringARunLetsTheRunFinish) {
  const std::string a = MakeFile("a", 8000, 1);
  const std::string b = MakeFile("b", 3000, 2);
  TFormMain& form = StartWindow();
  Peer().OnPump = [&](int pump) {
    if (pump == AfterSecondBlock(2)) kit::headless::CloseWindow(form);
  };
  // The input is posted because only the message loop started by Run shows that a request to close
  // ends it. The files must be selected before Join is clicked, so the order of the two posts
  // matters.
  Peer().Post([&] { kit::headless::SelectFiles(*form.FileListBox, {"a", "b"}); });
  Peer().Post([&] { Click(*form.BitBtnJoin); });
  kit::Application->Run();

  EXPECT_EQ(Output(), a + b);
  EXPECT_EQ(form.BitBtnCancel->Caption(), kComplete);
  EXPECT_TRUE(kit::Application->Terminated());
}

TEST_F(WindowTest, InputToTheDisabledSelectionAreaIsIgnoredDuringARun) {
  const std::string a = MakeFile("a", 3000, 1);
  MakeFile("b", 10, 2);
  std::filesystem::create_directory(Directory() / "sub");
  TFormMain& form = StartWindow();
  Peer().OnPump = [&](int pump) {
    // With one file selected, call 3 is the one before the first item: the run has begun and
    // nothing is copied yet.
    if (pump != 3) return;
    Click(*form.BitBtnJoin);
    kit::headless::ClickItem(*form.FileListBox, 1, kit::headless::Modifier::Ctrl);
    kit::headless::OpenDirectory(*form.DirectoryListBox, "sub");
    kit::headless::TypeText(*form.EditNewFile, "other");
    kit::headless::DropDown(*form.DriveComboBox);
  };
  Join({"a"});
  EXPECT_EQ(Output(), a);
  EXPECT_FALSE(form.DriveComboBox->DroppedDown());
  EXPECT_EQ(form.DirectoryListBox->Directory(), test::TextOf(Directory()));
  EXPECT_FALSE(std::filesystem::exists(Directory() / "other"));
}

TEST_F(WindowTest, CancelWhileTheSelectedFilesAreMeasuredStopsTheRunThere) {
  // Many files take a while to measure before the first of them is copied. Their names are
  // no numbered set, which would ask about the parts left out.
  std::vector<std::string> names;
  // Ten first letters and twenty second ones give 200 names, "aa" to "jt".
  for (char first = 'a'; first < 'k'; ++first) {
    for (char second = 'a'; second < 'u'; ++second) {
      names.push_back(std::string{first, second});
      MakeFile(names.back(), 10, static_cast<int>(names.size()));
    }
  }
  bool running = false;
  int opened = 0;
  // Below zero until the click has been made, which keeps it to one click.
  int openedAtClick = -1;
  TFormMain& form = StartWindow([&](test::FaultyFileSystem& system) {
    // Only openings for reading made during the run are counted, not those made while the window
    // starts.
    system.BeforeOperation = [&](test::FileOperation operation, const std::string&) {
      if (running && operation == test::FileOperation::OpenForReading) ++opened;
    };
  });
  Peer().OnPump = [&](int) {
    running = !form.PanelStart->Enabled();
    if (running && opened >= 10 && openedAtClick < 0) {
      openedAtClick = opened;
      Click(*form.BitBtnCancel);
    }
  };
  Join(names);

  // The click was taken while the files were measured, and nothing was opened after it.
  EXPECT_GE(openedAtClick, 10);
  // The bound leaves room for a few files between two looks at events, yet stays far below the 200
  // selected.
  EXPECT_LT(openedAtClick, 20);
  // Equal counts show that neither the measuring nor the copy opened another source after the
  // click.
  EXPECT_EQ(opened, openedAtClick);
  EXPECT_EQ(form.BitBtnCancel->Caption(), kCancelled);
  EXPECT_EQ(Output(), "");
  EXPECT_TRUE(Boxes().empty());
}

}  // namespace
