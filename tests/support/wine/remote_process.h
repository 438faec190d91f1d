#pragma once

#include <windows.h>

#include <filesystem>
#include <optional>
#include <string>

namespace driver {

// The standard handles a started program gets: those the system passes on to it, or none, as a
// windowed program started from a console gets on Windows.
enum class StandardHandles { PassedOn, None };

// A program started in a directory of our choice. It is ended, if it still runs, when its owner
// goes, so that a failed test leaves nothing behind.
class RemoteProcess {
 public:
  // The arguments go on the command line after the program's name as they are, quotes included.
  RemoteProcess(const std::filesystem::path& program, const std::filesystem::path& directory,
                const std::wstring& arguments = L"",
                StandardHandles handles = StandardHandles::PassedOn);
  RemoteProcess(const RemoteProcess&) = delete;
  RemoteProcess& operator=(const RemoteProcess&) = delete;
  ~RemoteProcess();

  DWORD Id() const { return information_.dwProcessId; }
  bool Running() const;
  // The exit code once the program has ended within the time given, or nothing.
  std::optional<DWORD> WaitForExit(DWORD milliseconds) const;

 private:
  PROCESS_INFORMATION information_{};
};

}  // namespace driver
