#pragma once

#include <stdexcept>
#include <string>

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

}  // namespace kit
