#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "plyweld_window.h"
#include "remote_process.h"

namespace driver {

// A directory of real files, and the program started there, beside this driver.
class GuiTest : public ::testing::Test {
 protected:
  GuiTest();
  ~GuiTest() override;

  // The directory as the program reports it: the full path with its long names.
  const std::filesystem::path& Directory() const { return directory_; }
  std::wstring FullPath(const std::wstring& name) const;
  void MakeFile(const std::wstring& name, const std::string& bytes) const;
  std::string ReadFile(const std::wstring& name) const;
  std::vector<std::wstring> Entries() const;

  // Starts the program and waits until it has read its directory for the first time.
  PlyweldWindow Start();
  // The same with a command line after the program's name.
  PlyweldWindow Start(const std::wstring& arguments);
  // Starts the program with the standard handles given, with no window to wait for, and waits
  // for it to end: its exit code, or -1 if it did not end.
  long RunToEnd(const std::wstring& arguments, StandardHandles handles);
  RemoteProcess& Process() { return *process_; }
  // Waits for the program to end by itself; its exit code, or -1 if it did not end.
  long ExitCode();

 private:
  std::filesystem::path directory_;
  std::unique_ptr<RemoteProcess> process_;
};

// Bytes of every value, different for each seed, so that misplaced blocks show.
std::string Pattern(std::size_t count, unsigned seed);

}  // namespace driver
