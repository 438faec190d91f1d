#pragma once

#include <functional>

namespace kit {

class FileSystem;

// What a control needs of the program around it, given to it by its form: the file system, and
// a way to run the user's input so that a failure it raises is shown and the program goes on.
class ControlContext {
 public:
  virtual FileSystem& Files() = 0;
  virtual void Deliver(const std::function<void()>& input) = 0;

 protected:
  ~ControlContext() = default;
};

}  // namespace kit
