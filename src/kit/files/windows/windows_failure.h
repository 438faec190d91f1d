#pragma once

namespace kit::windows {

// Raises EInOutError with a short description of a system error code.
[[noreturn]] void RaiseError(unsigned long errorCode);
// Raises the failure of the last system call.
[[noreturn]] void RaiseLastError();

}  // namespace kit::windows
