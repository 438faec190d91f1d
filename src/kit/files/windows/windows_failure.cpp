/*
 * Translates Windows error codes into the kit's own file failures and raises them. Calls that fail
 * come in through RaiseLastError, which picks up the thread's error code.
 */
#include "windows_failure.h"

#include <windows.h>

#include "kit/files/file_failure.h"

namespace kit::windows {

namespace {

// Several codes may share one failure: a file locked or in use by others counts as access denied.
FileFailure FailureOf(DWORD errorCode) {
  switch (errorCode) {
    case ERROR_FILE_NOT_FOUND:
      return FileFailure::FileNotFound;
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_DRIVE:
    case ERROR_BAD_NETPATH:
      return FileFailure::PathNotFound;
    case ERROR_TOO_MANY_OPEN_FILES:
      return FileFailure::TooManyOpenFiles;
    case ERROR_ACCESS_DENIED:
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
      return FileFailure::FileAccessDenied;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
      return FileFailure::DiskFull;
    case ERROR_FILENAME_EXCED_RANGE:
      return FileFailure::FileNameTooLong;
    case ERROR_BAD_FILE_TYPE:
    case ERROR_DIRECTORY:
      return FileFailure::NotRegularFile;
    case ERROR_WRITE_PROTECT:
      return FileFailure::DiskWriteProtected;
    default:
      return FileFailure::Unnamed;
  }
}

}  // namespace

void RaiseError(unsigned long errorCode) {
  // The system's code goes along, so an Unnamed failure still carries its number.
  RaiseFileFailure(FailureOf(errorCode), static_cast<int>(errorCode));
}

void RaiseLastError() {
  // Call it straight after the failed call, as other system calls may overwrite the code.
  RaiseError(::GetLastError());
}

}  // namespace kit::windows
