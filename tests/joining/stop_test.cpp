#include <gtest/gtest.h>

#include <filesystem>

#include "kit/headless/user.h"
#include "support/file_bytes.h"
#include "support/window_test.h"

namespace {

using kit::headless::Click;
using kit::headless::PressEscape;
using test::WindowTest;

constexpr const char* kCancelled = "Joining cancel - close this window";
constexpr const char* kComplete = "Joining complete - close this window";

// Pending-events calls of a run over a list whose first item is selected: 1 after enlarging the
// window, 2 before the first item, then one after each block copied.
constexpr int kAfterSecondBlock = 4;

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

TEST_F(WindowTest, CancelDuringTheSecondBlockKeepsWhatWasWritten) {
  const std::string big = MakeFile("a", 10240, 1);
  MakeFile("b", 100, 2);
  TFormMain& form = StartWindow();
  std::vector<std::string> captionsLater;
  Peer().OnPump = [&](int pump) {
    if (pump == kAfterSecondBlock) Click(*form.BitBtnCancel);
    if (pump > kAfterSecondBlock) captionsLater.push_back(form.BitBtnCancel->Caption());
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

TEST_F(WindowTest, SecondClickDuringACopyEndsTheProgramOnceTheRunReturns) {
  const std::string big = MakeFile("a", 10240, 1);
  TFormMain& form = StartWindow();
  Peer().OnPump = [&](int pump) {
    if (pump == kAfterSecondBlock) Click(*form.BitBtnCancel);
    if (pump == kAfterSecondBlock + 1) Click(*form.BitBtnCancel);
  };
  Join({"a"});
  EXPECT_TRUE(kit::Application->Terminated());
  EXPECT_EQ(Output(), big.substr(0, 2048));
  EXPECT_EQ(form.BitBtnCancel->Caption(), kCancelled);
}

TEST_F(WindowTest, ClickBeforeTheRunClearsItsFlagIsUndone) {
  const std::string a = MakeFile("a", 5000, 1);
  TFormMain& form = StartWindow();
  std::string captionDuringCopy;
  Peer().OnPump = [&](int pump) {
    if (pump == 1) Click(*form.BitBtnCancel);
    if (pump == kAfterSecondBlock) captionDuringCopy = form.BitBtnCancel->Caption();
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
  const int afterEnlarging = Peer().PumpCount() + 1;
  Peer().OnPump = [&](int pump) {
    if (pump == afterEnlarging) Click(*form.BitBtnCancel);
  };
  Join({"a"});
  EXPECT_TRUE(kit::Application->Terminated());
  EXPECT_EQ(Output(), a);
  EXPECT_EQ(form.BitBtnCancel->Caption(), kComplete);
}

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
    if (pump == kAfterSecondBlock) kit::headless::CloseWindow(form);
  };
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

}  // namespace
