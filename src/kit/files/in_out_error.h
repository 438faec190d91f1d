#pragma once

#include <stdexcept>
#include <string>
#include <utility>

namespace kit {

// The one failure type of file access: a short text for the user and the system's code.
class EInOutError : public std::runtime_error {
 public:
  EInOutError(const std::string& text, int errorCode)
      : std::runtime_error(text), code_(errorCode) {}
  int ErrorCode() const { return code_; }

 private:
  int code_;
};

// A failure of the file being written, or of putting what was written on its device: the file
// no longer holds what was written to it. A failure of the file being read is never one.
class EWriteError : public EInOutError {
 public:
  explicit EWriteError(const EInOutError& failure) : EInOutError(failure) {}
};

// Runs a call that writes a file or puts it on its device; whatever it raises is a failure of
// that file.
template <class Call>
decltype(auto) AsWriting(Call&& call) {
  try {
    return std::forward<Call>(call)();
  } catch (const EWriteError&) {
    throw;
  } catch (const EInOutError& failure) {
    throw EWriteError(failure);
  }
}

}  // namespace kit
