// A windowed program started from a console gets no standard streams of its own, and the
// run-time library binds none to it later: its text answers go to that console directly.
#include <windows.h>

#include <cstdio>
#include <string>

#include "kit/files/windows/file_handles.h"
#include "kit/text/wide_text.h"
#include "kit/widgets/peer.h"

namespace kit {

namespace {

// Whether a standard stream leads somewhere already: a file, a pipe, a console or a device such
// as NUL. A windowed program started from a console has no handle there.
bool Leads(DWORD stream) {
  const HANDLE handle = ::GetStdHandle(stream);
  if (handle == nullptr || handle == INVALID_HANDLE_VALUE) return false;
  const DWORD type = ::GetFileType(handle);
  return type == FILE_TYPE_DISK || type == FILE_TYPE_PIPE || type == FILE_TYPE_CHAR;
}

// The console of the process that started this one, once this one is attached to it. A process
// already attached to one is refused as denied; started from Explorer there is none.
windows::FileHandle ParentConsole() {
  if (::AttachConsole(ATTACH_PARENT_PROCESS) == FALSE && ::GetLastError() != ERROR_ACCESS_DENIED) {
    return {};
  }
  return windows::FileHandle(::CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE,
                                           FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                           OPEN_EXISTING, 0, nullptr));
}

void WriteToConsole(std::string_view text) {
  const windows::FileHandle console = ParentConsole();
  if (!console) return;
  std::wstring lines;
  for (const wchar_t character : windows::Widen(text)) {
    if (character == L'\n') lines += L'\r';
    lines += character;
  }
  DWORD written = 0;
  ::WriteConsoleW(console.Get(), lines.data(), static_cast<DWORD>(lines.size()), &written, nullptr);
}

}  // namespace

void WriteText(TextStream stream, std::string_view text) {
  FILE* const file = stream == TextStream::Output ? stdout : stderr;
  if (Leads(stream == TextStream::Output ? STD_OUTPUT_HANDLE : STD_ERROR_HANDLE)) {
    std::fwrite(text.data(), 1, text.size(), file);
    std::fflush(file);
  } else {
    WriteToConsole(text);
  }
}

}  // namespace kit
