/*
 * Sorts system error numbers into the program's kinds of file failure and raises them, passing the
 * number along so that an Unnamed failure still carries its cause.
 */
#include "posix_failure.h"

#include <cerrno>

#include "kit/files/file_failure.h"

namespace kit::posix {

namespace {

FileFailure FailureOf(int errorNumber) {
  switch (errorNumber) {
    case ENOENT:
      return FileFailure::FileNotFound;
    case ENOTDIR:
      return FileFailure::PathNotFound;
    case EACCES:
    case EPERM:
      return FileFailure::FileAccessDenied;
    case ENOSPC:
    case EDQUOT:
      return FileFailure::DiskFull;
    case EFBIG:
      return FileFailure::FileTooLarge;
    case EMFILE:
    case ENFILE:
      return FileFailure::TooManyOpenFiles;
    case ENAMETOOLONG:
      return FileFailure::FileNameTooLong;
    case EISDIR:
    // Being -1, it cannot clash with a real errno value, which is positive.
    case kNotRegularFile:
      return FileFailure::NotRegularFile;
    case EROFS:
      return FileFailure::ReadOnlyFileSystem;
    default:
      return FileFailure::Unnamed;
  }
}

}  // namespace

void RaiseError(int errorNumber) {
  RaiseFileFailure(FailureOf(errorNumber), errorNumber);
}

// Reads errno as it stands, so no other call may come between the failure and this one.
void RaiseLastError() {
  RaiseError(errno);
}

}  // namespace kit::posix
