#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <unordered_map>

#include "byte_count.h"
#include "file_system.h"

namespace kit {

// Files opened for reading and held open by path, so that what is opened to be measured is
// copied from that same opening: a set of files costs one open each. It holds as many as its file
// system allows (FileSystem::FilesToHoldOpen); past that, a file is closed once measured, and
// opened again for its copy. It closes what it still holds.
class HeldFiles {
 public:
  explicit HeldFiles(FileSystem& system);
  HeldFiles(const HeldFiles&) = delete;
  HeldFiles& operator=(const HeldFiles&) = delete;
  ~HeldFiles();

  // The size of the file at a path. The file is opened unless it is held, and held while there
  // is room. A failure raises as the file system's own, and a file that failed is not held.
  ByteCount Size(const std::string& path);
  // Hands over the file held for a path, which is then the caller's to close, where the path
  // still names it; none where none is held, or the file held was removed or replaced since (a
  // new opening then finds what the path names now, or fails).
  std::optional<NativeFile> Take(const std::string& path);

 private:
  void Close(NativeFile file) noexcept;

  FileSystem& system_;
  std::size_t room_;
  std::unordered_map<std::string, NativeFile> held_;
};

}  // namespace kit
