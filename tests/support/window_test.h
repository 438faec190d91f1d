#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/main.h"
#include "kit/application.h"
#include "kit/headless/headless_application.h"
#include "support/faulty_file_system.h"
#include "support/temporary_directory.h"

namespace test {

// The program's window on headless peers, started in a temporary directory of real files that
// each test writes first.
class WindowTest : public ::testing::Test {
 protected:
  void TearDown() override;

  const std::filesystem::path& Directory() const { return directory_.Path(); }
  // Writes a file of pattern bytes into the directory and returns its bytes.
  std::string MakeFile(const std::string& name, std::size_t size, unsigned seed = 1);

  // The program's start-up, in the test's directory; again after the last window is gone, as
  // each window joins only once.
  TFormMain& StartWindow();
  // The same on a file system that injects faults, prepared before the window reads it.
  TFormMain& StartWindow(const std::function<void(FaultyFileSystem&)>& prepare);
  TFormMain& Form() { return *FormMain; }
  kit::headless::HeadlessApplication& Peer() { return kit::headless::Headless(); }
  const std::vector<kit::headless::ShownBox>& Boxes() { return Peer().Boxes(); }

  // The full path the window builds for a name in the listed directory.
  std::string FullPath(const std::string& name) const;
  std::string WarningText(const std::string& name, const std::string& verb) const;
  void ExpectWarning(const kit::headless::ShownBox& box, const std::string& text);

  // Selects the named files and presses Join.
  void Join(const std::vector<std::string>& names);
  std::string Output(const std::string& name = "joinedfiles.txt") const;

 private:
  TemporaryDirectory directory_;
  std::filesystem::path startDirectory_;
  std::unique_ptr<kit::TApplication> application_;
};

}  // namespace test
