#pragma once

#include <string>

namespace kit::posix {

// Raises EInOutError with a short description of a system error number.
[[noreturn]] void RaiseError(int errorNumber);
// Raises the failure of the last system call.
[[noreturn]] void RaiseLastError();

// The error number a non-regular file fails with when it is opened as a file.
inline constexpr int kNotRegularFile = -1;

}  // namespace kit::posix
