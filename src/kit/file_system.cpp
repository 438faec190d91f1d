/*
 * Copies through a buffer kept between calls, and remembers the directory last visited on a drive:
 * ChangeDirectory records it, the lookups read it.
 */
#include "file_system.h"

namespace kit {

std::size_t FileSystem::CopyBlocks(NativeFile source, NativeFile target, std::size_t length) {
  // Only ever grows, so the span below is cut to the length asked for.
  if (moveBuffer_.size() < length) moveBuffer_.resize(length);
  const std::span<std::byte> buffer(moveBuffer_.data(), length);
  const std::size_t read = Read(source, buffer);
  if (read > 0) Write(target, buffer.first(read));
  return read;
}

std::string FileSystem::ChangeDirectory(const std::string& path) {
  std::string current = MakeCurrent(path);
  lastDirectoryOfDrive_[DriveOf(current)] = current;
  return current;
}

std::string FileSystem::CurrentDirectoryOfDrive(const std::string& root) {
  // A drive not visited yet starts at its root.
  return VisitedDirectoryOf(root).value_or(root);
}

std::optional<std::string> FileSystem::VisitedDirectoryOf(const std::string& root) const {
  const auto last = lastDirectoryOfDrive_.find(root);
  if (last == lastDirectoryOfDrive_.end()) return std::nullopt;
  return last->second;
}

}  // namespace kit
