/*
 * Turns a kind of file failure and the system's code into an EInOutError, with a fixed text where
 * the kind has one and the bare code where it has none.
 */
#include "file_failure.h"

#include <string>

#include "in_out_error.h"

namespace kit {

namespace {

// Null means that the kind has no text of its own, which sends RaiseFileFailure to its general
// message.
const char* TextOf(FileFailure failure) {
  switch (failure) {
    case FileFailure::FileNotFound:
      return "File not found";
    case FileFailure::PathNotFound:
      return "Path not found";
    case FileFailure::FileAccessDenied:
      return "File access denied";
    case FileFailure::DiskFull:
      return "Disk full";
    case FileFailure::FileTooLarge:
      return "File too large";
    case FileFailure::TooManyOpenFiles:
      return "Too many open files";
    case FileFailure::FileNameTooLong:
      return "File name too long";
    case FileFailure::NotRegularFile:
      return "Not a regular file";
    case FileFailure::ReadOnlyFileSystem:
      return "Read-only file system";
    case FileFailure::DiskWriteProtected:
      return "Disk write-protected";
    // Named rather than left to a default, so that compilers can warn when a new kind has no case.
    case FileFailure::Unnamed:
      break;
  }
  return nullptr;
}

}  // namespace

void RaiseFileFailure(FileFailure failure, int code) {
  if (const char* text = TextOf(failure)) throw EInOutError(text, code);
  // Code 5 reads "I/O error 5"; the number also travels in the exception, as it does with a named
  // text.
  throw EInOutError("I/O error " + std::to_string(code), code);
}

}  // namespace kit
