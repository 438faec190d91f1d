/*
 * Starts a program and owns its process and thread handles until destruction, when a program still
 * running is terminated and given up to ten seconds to go. Whether it has ended is learned by
 * waiting on the process handle.
 */
#include "remote_process.h"

#include <stdexcept>
#include <string>

namespace driver {

RemoteProcess::RemoteProcess(const std::filesystem::path& program,
                             const std::filesystem::path& directory, const std::wstring& arguments,
                             StandardHandles handles) {
  // Quoted so that a path with spaces stays one argument.
  std::wstring commandLine = L"\"" + program.wstring() + L"\"";
  if (!arguments.empty()) commandLine += L" " + arguments;
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  // The handles given are then the empty ones of the structure.
  if (handles == StandardHandles::None) startup.dwFlags |= STARTF_USESTDHANDLES;
  // CreateProcessW may write into the command line, so it gets the string's own buffer and not a
  // constant one.
  if (!::CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                        directory.c_str(), &startup, &information_)) {
    throw std::runtime_error("cannot start the program: error " + std::to_string(::GetLastError()));
  }
}

RemoteProcess::~RemoteProcess() {
  if (Running()) {
    ::TerminateProcess(information_.hProcess, 1);
    ::WaitForSingleObject(information_.hProcess, 10000);
  }
  ::CloseHandle(information_.hThread);
  ::CloseHandle(information_.hProcess);
}

bool RemoteProcess::Running() const {
  return ::WaitForSingleObject(information_.hProcess, 0) == WAIT_TIMEOUT;
}

std::optional<DWORD> RemoteProcess::WaitForExit(DWORD milliseconds) const {
  // The wait is checked first because a running process also yields an exit code, STILL_ACTIVE.
  if (::WaitForSingleObject(information_.hProcess, milliseconds) != WAIT_OBJECT_0) {
    return std::nullopt;
  }
  DWORD code = 0;
  ::GetExitCodeProcess(information_.hProcess, &code);
  return code;
}

}  // namespace driver
