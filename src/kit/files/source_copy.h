#pragma once

#include <cstddef>

#include "binary_file.h"
#include "move_pace.h"

namespace kit {

// The copy of one source into the output, a move at a time, each as large as the pace says; the
// pace learns how long each took.
class SourceCopy {
 public:
  SourceCopy(BinaryFile& source, BinaryFile& output, MovePace& pace)
      : source_(source), output_(output), pace_(pace) {}

  // Makes the next move and returns the bytes moved, none once the source's end was met. A held
  // move (the output's device is still busy with what it was given) moves one block and says
  // nothing of the medium's speed. A failure of the output raises EWriteError.
  std::size_t Move(const MoveWatcher& watcher = {}, bool held = false);
  // The bytes that the last move asked for.
  std::size_t Asked() const { return asked_; }

 private:
  BinaryFile& source_;
  BinaryFile& output_;
  MovePace& pace_;
  bool first_ = true;
  std::size_t asked_ = 0;
};

}  // namespace kit
