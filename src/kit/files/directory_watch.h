#pragma once

#include <optional>
#include <string>
#include <vector>

namespace kit {

// What the system tells of one directory's files as they are written, made, removed or renamed,
// from the moment the watch began. Reading it takes one call and waits for nothing.
class DirectoryWatch {
 public:
  DirectoryWatch() = default;
  DirectoryWatch(const DirectoryWatch&) = delete;
  DirectoryWatch& operator=(const DirectoryWatch&) = delete;
  virtual ~DirectoryWatch() = default;

  // The names of the files that changed since the last call (each once, in no order); nothing at
  // all where the watch lost count (more changes than the system kept, the directory itself
  // removed or moved) and any file may have changed.
  virtual std::optional<std::vector<std::string>> Changed() = 0;
};

}  // namespace kit
