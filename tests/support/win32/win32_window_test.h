#pragma once

#include <gtest/gtest.h>
#include <windows.h>

#include <filesystem>
#include <memory>

#include "app/main.h"
#include "kit/widgets/application.h"
#include "support/temporary_directory.h"

namespace test {

// The program's window on the Win32 peers, in this process, started in an empty temporary
// directory. The window is real: the test reads it through the system as the program draws it.
class Win32WindowTest : public ::testing::Test {
 protected:
  void TearDown() override;

  TFormMain& StartWindow();
  // Handles what is waiting now: the peer's own look, which the application's limit on how often
  // a run looks does not hold back.
  static void ProcessMessages() { kit::Application->Peer().ProcessMessages(); }

 private:
  TemporaryDirectory directory_;
  std::filesystem::path startDirectory_;
  std::unique_ptr<kit::TApplication> application_;
};

HWND HandleOf(const kit::TControl& control);
// A control's rectangle in the client coordinates of the program's window.
RECT PlaceOf(const kit::TControl& control);
SIZE ClientSize();

}  // namespace test
