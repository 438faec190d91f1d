#pragma once

#include <functional>

namespace kit {

class FileSystem;

// What the controls of a window need of the program around them, given to the window when the
// program takes it in: the file system, a way to run the user's input so that a failure it
// raises is shown and the program goes on, and the end of the program.
class ControlContext {
 public:
  virtual FileSystem& Files() = 0;
  // The one way input reaches the program: a control's User* call runs what the input sets off
  // (the handlers, reading a directory) through here; a peer only calls the control.
  virtual void Deliver(const std::function<void()>& input) = 0;
  // Asks the program to end once no handler is running any more.
  virtual void Terminate() = 0;

 protected:
  ~ControlContext() = default;
};

}  // namespace kit
