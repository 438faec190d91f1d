#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "app/main.h"
#include "kit/widgets/application.h"
#include "support/faulty_file_system.h"
#include "support/temporary_directory.h"

namespace test {

// The program's window, started in a temporary directory of real files that each test writes
// first, on whatever peers the test is built with. Its file system holds every move to the bytes
// it reports and may inject faults.
class WindowFixture : public ::testing::Test {
 protected:
  void TearDown() override;

  const std::filesystem::path& Directory() const { return directory_.Path(); }
  // Writes a file of pattern bytes into the directory and returns its bytes.
  std::string MakeFile(const std::string& name, std::size_t size, unsigned seed = 1);
  // The full path the window builds for a name in the listed directory.
  std::string FullPath(const std::string& name) const;

  // The program's start-up in the test's directory, on a file system prepared before the window
  // reads it; again after the last window is gone, as each window joins only once.
  TFormMain& CreateWindow(const std::function<void(FaultyFileSystem&)>& prepare);
  TFormMain& Form() { return *FormMain; }

 private:
  TemporaryDirectory directory_;
  std::filesystem::path startDirectory_;
  std::unique_ptr<kit::TApplication> application_;
};

}  // namespace test
