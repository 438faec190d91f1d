#pragma once

#include <cstddef>

#include "aligned_buffer.h"
#include "binary_file.h"
#include "file_system.h"
#include "move_pace.h"

namespace kit {

// A file opened for reading back (BinaryFile::OpenForReadBack), read a move at a time, each as
// large as the pace says in whole units of the read-back alignment; the pace learns how long
// each took.
class ReadBack {
 public:
  ReadBack(BinaryFile& file, MovePace& pace) : file_(file), pace_(pace) {}

  // Reads on and shows the bytes to the watcher; returns the bytes read, none once the end was
  // met.
  std::size_t Move(const MoveWatcher& watcher);
  ByteCount Read() const { return read_; }

 private:
  BinaryFile& file_;
  MovePace& pace_;
  ByteCount read_ = 0;
  bool ended_ = false;
  AlignedBuffer buffer_{FileSystem::kReadBackAlignment};
};

}  // namespace kit
