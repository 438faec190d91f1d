/*
 * Turns system error numbers into EInOutError exceptions. Numbers that share a description, such
 * as EACCES and EPERM, stay distinguishable, because the exception carries the number too.
 */
#include "posix_failure.h"

#include <cerrno>

#include "../in_out_error.h"

namespace kit::posix {

namespace {

const char* Description(int errorNumber) {
  switch (errorNumber) {
    case ENOENT:
      return "File not found";
    case ENOTDIR:
      return "Path not found";
    case EACCES:
    case EPERM:
      return "File access denied";
    case ENOSPC:
    case EDQUOT:
      return "Disk full";
    case EFBIG:
      return "File too large";
    case EMFILE:
    case ENFILE:
      return "Too many open files";
    case ENAMETOOLONG:
      return "File name too long";
    case EISDIR:
    case kNotRegularFile:
      return "Not a regular file";
    case EROFS:
      return "Read-only file system";
    default:
      // Null makes RaiseError put the number itself in the message, as in "I/O error 5".
      return nullptr;
  }
}

}  // namespace

void RaiseError(int errorNumber) {
  const char* description = Description(errorNumber);
  if (description != nullptr) throw EInOutError(description, errorNumber);
  throw EInOutError("I/O error " + std::to_string(errorNumber), errorNumber);
}

// Call it directly after the failed call, before another one can overwrite errno.
void RaiseLastError() {
  RaiseError(errno);
}

}  // namespace kit::posix
