#pragma once

#include <windows.h>

#include "owned_handle.h"

namespace kit::windows {

// CreateFileW and FindFirstFileExW both fail with INVALID_HANDLE_VALUE, not with nothing.
struct FileKind {
  using Handle = HANDLE;
  static Handle Empty() { return INVALID_HANDLE_VALUE; }
  static void Release(Handle handle) { ::CloseHandle(handle); }
};
struct SearchKind {
  using Handle = HANDLE;
  static Handle Empty() { return INVALID_HANDLE_VALUE; }
  static void Release(Handle handle) { ::FindClose(handle); }
};

using FileHandle = OwnedHandle<FileKind>;
using SearchHandle = OwnedHandle<SearchKind>;

}  // namespace kit::windows
