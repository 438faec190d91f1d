#include "held_files.h"

namespace kit {

HeldFiles::HeldFiles(FileSystem& system) : system_(system), room_(system.FilesToHoldOpen()) {}

HeldFiles::~HeldFiles() {
  for (const auto& [path, file] : held_) Close(file);
}

void HeldFiles::Close(NativeFile file) noexcept {
  try {
    system_.Close(file);
  } catch (...) {
    // Only read: nothing of it is lost.
  }
}

// A file measured again (the run measures each selected file once; a name can be listed once)
// is measured on the opening held.
ByteCount HeldFiles::Size(const std::string& path) {
  if (const auto found = held_.find(path); found != held_.end()) {
    try {
      return system_.Size(found->second);
    } catch (...) {
      Close(found->second);
      held_.erase(found);
      throw;
    }
  }
  const NativeFile file = system_.OpenForReading(path);
  ByteCount size = 0;
  try {
    size = system_.Size(file);
  } catch (...) {
    Close(file);
    throw;
  }
  if (held_.size() < room_) {
    held_.emplace(path, file);
  } else {
    system_.Close(file);  // a failure to close is the measuring's, as any other
  }
  return size;
}

std::optional<NativeFile> HeldFiles::Take(const std::string& path) {
  const auto found = held_.find(path);
  if (found == held_.end()) return std::nullopt;
  const NativeFile file = found->second;
  held_.erase(found);
  try {
    if (system_.StillNames(path, file)) return file;
  } catch (...) {
    // Not to be told apart from a file that went: opened again, it fails or is the new one.
  }
  Close(file);
  return std::nullopt;
}

}  // namespace kit
