#pragma once

namespace kit {

// The failures of file access that have a short text of their own, whatever the system.
enum class FileFailure {
  Unnamed,  // any other: "I/O error" and the system's code
  FileNotFound,
  PathNotFound,
  FileAccessDenied,
  DiskFull,
  FileTooLarge,
  TooManyOpenFiles,
  FileNameTooLong,
  NotRegularFile,
  ReadOnlyFileSystem,
  DiskWriteProtected,
};

// Raises EInOutError with the failure's text and the system's code.
[[noreturn]] void RaiseFileFailure(FileFailure failure, int code);

}  // namespace kit
