/*
 * Turns Win32 error codes into EInOutError exceptions, with a phrase for the codes listed and the
 * bare number for the others.
 */
#include "windows_failure.h"

#include <windows.h>

#include <string>

#include "../in_out_error.h"

namespace kit::windows {

namespace {

// Null means that there is no phrase, and RaiseError then builds a message such as "I/O error 87".
const char* Description(DWORD errorCode) {
  switch (errorCode) {
    case ERROR_FILE_NOT_FOUND:
      return "File not found";
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_DRIVE:
    case ERROR_BAD_NETPATH:
      return "Path not found";
    case ERROR_TOO_MANY_OPEN_FILES:
      return "Too many open files";
    case ERROR_ACCESS_DENIED:
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
      return "File access denied";
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
      return "Disk full";
    case ERROR_FILENAME_EXCED_RANGE:
      return "File name too long";
    case ERROR_BAD_FILE_TYPE:
    case ERROR_DIRECTORY:
      return "Not a regular file";
    case ERROR_WRITE_PROTECT:
      return "Disk write-protected";
    default:
      return nullptr;
  }
}

}  // namespace

void RaiseError(unsigned long errorCode) {
  const int code = static_cast<int>(errorCode);
  // The code goes along with the phrase, so that errors sharing one can still be told apart.
  if (const char* description = Description(errorCode)) throw EInOutError(description, code);
  throw EInOutError("I/O error " + std::to_string(errorCode), code);
}

// Has to come straight after the failed call, as another system call in between may replace the
// error.
void RaiseLastError() {
  RaiseError(::GetLastError());
}

}  // namespace kit::windows
