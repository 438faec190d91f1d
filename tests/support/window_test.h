#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/main.h"
#include "kit/peers/headless/headless_application.h"
#include "kit/widgets/application.h"
#include "support/faulty_file_system.h"
#include "support/window_fixture.h"

namespace test {

// The program's window on headless peers.
class WindowTest : public WindowFixture {
 protected:
  // The program's start-up, in the test's directory; again after the last window is gone, as
  // each window joins only once.
  TFormMain& StartWindow();
  // The same on a file system that injects faults, prepared before the window reads it.
  TFormMain& StartWindow(const std::function<void(FaultyFileSystem&)>& prepare);
  kit::headless::HeadlessApplication& Peer() { return kit::headless::Headless(); }
  const std::vector<kit::headless::ShownBox>& Boxes() { return Peer().Boxes(); }

  std::string WarningText(const std::string& name, const std::string& verb) const;
  void ExpectWarning(const kit::headless::ShownBox& box, const std::string& text);

  // Selects the named files and presses Join.
  void Join(const std::vector<std::string>& names);
  std::string Output(const std::string& name = "joinedfiles.txt") const;
};

}  // namespace test
