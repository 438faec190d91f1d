// The window on the Windows file access when the system refuses to flush the output: the run
// reports it and never says it is complete.
#include <gtest/gtest.h>

#include "kit/peers/headless/user.h"
#include "kit/widgets/application.h"
#include "support/window_test.h"

namespace {

using test::FileOperation;
using test::WindowTest;

TEST_F(WindowTest, AFlushTheSystemRefusesFailsTheRunAndKeepsWhatWasWritten) {
  const std::string a = MakeFile("a", 5000, 1);
  const std::string b = MakeFile("b", 3000, 2);
  const std::string output = FullPath("joinedfiles.txt");
  std::unique_ptr<kit::FileSystem> system = kit::CreateSystemFileSystem();
  int flushes = 0;
  TFormMain& form = StartWindow([&](test::FaultyFileSystem& faulty) {
    // The output's flush goes to FlushFileBuffers on a handle that may not write, which the
    // system refuses, and its failure is the one the run meets.
    faulty.BeforeOperation = [&](FileOperation operation, const std::string& path) {
      if (operation != FileOperation::Flush) return;
      ++flushes;
      const kit::NativeFile reading = system->OpenForReading(path);
      try {
        system->Flush(reading);
      } catch (...) {
        system->Close(reading);
        throw;
      }
      system->Close(reading);
    };
  });
  Join({"a", "b"});

  EXPECT_EQ(flushes, 1);
  ASSERT_EQ(Boxes().size(), 2u);
  ExpectWarning(Boxes()[0], "This file (" + output + ") can't create...");
  EXPECT_EQ(Boxes()[1].text, "Joining failed!");
  EXPECT_EQ(Boxes()[1].caption, "Exit");
  EXPECT_EQ(Boxes()[1].icon, kit::MessageIcon::Stop);
  EXPECT_EQ(form.BitBtnCancel->Caption(), "Cancel");
  EXPECT_EQ(Output(), a + b);
  // The run is over: the button closes the window.
  kit::headless::Click(*form.BitBtnCancel);
  EXPECT_TRUE(kit::Application->Terminated());
}

}  // namespace
