#include "file_system.h"

#include <filesystem>

namespace kit {

std::size_t FileSystem::CopyBlocks(NativeFile source, NativeFile target, std::size_t length) {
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

std::string FileSystem::FullPathOf(const std::string& name) {
  const std::string_view slash = PathDelimiter();
  std::string full =
      name.starts_with(slash) ? name : CurrentDirectory() + std::string(slash) + name;
  full = std::filesystem::path(full).lexically_normal().string();
  if (full.size() > slash.size() && full.ends_with(slash)) full.resize(full.size() - slash.size());
  return full;
}

std::string FileSystem::CurrentDirectoryOfDrive(const std::string& root) {
  const auto last = lastDirectoryOfDrive_.find(root);
  return last != lastDirectoryOfDrive_.end() ? last->second : root;
}

}  // namespace kit
