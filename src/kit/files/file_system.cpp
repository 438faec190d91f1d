/*
 * Gives the services that a FileSystem can offer without help from a particular system, built on
 * the calls that each implementation must supply. Both block copies end in CopyThroughBuffer,
 * which alternates Read and Write over one buffer kept between moves. The directory calls share a
 * map from a drive's root to the directory last made current on it. The remaining defaults do
 * nothing or report that a service is not there.
 */
#include "file_system.h"

#include <algorithm>

#include "in_out_error.h"
#include "move_pace.h"

namespace kit {

// The buffer holds a megabyte at most; a longer move (what is left of one that the system
// stopped making between the files) goes through it in turns.
std::size_t FileSystem::CopyThroughBuffer(NativeFile source, NativeFile target, std::size_t length,
                                          const MoveWatcher& watcher) {
  constexpr std::size_t kMostBuffered = MovePace::kMostBufferedBlocks * MovePace::kBlockSize;
  std::size_t moved = 0;
  while (moved < length) {
    const std::size_t turn = std::min(length - moved, kMostBuffered);
    // Grows but never shrinks, so later moves of the same or a smaller size allocate nothing.
    if (moveBuffer_.size() < turn) moveBuffer_.resize(turn);
    const std::span<std::byte> buffer(moveBuffer_.data(), turn);
    const std::size_t read = Read(source, buffer);
    // The watcher sees the bytes before they are written, so it has already seen those of a write
    // that then fails.
    if (read > 0 && watcher) watcher(buffer.first(read));
    // Only the write runs inside AsWriting, so that a failed read is not reported as a failure of
    // the target.
    if (read > 0) AsWriting([&] { Write(target, buffer.first(read)); });
    moved += read;
    // Read comes short only at the end of the file, so the move ends here and returns less than
    // was asked.
    if (read < turn) break;
  }
  return moved;
}

std::size_t FileSystem::ReadStart(const std::string& path, std::span<std::byte> buffer) {
  const NativeFile file = OpenForReading(path);
  std::size_t read = 0;
  try {
    read = Read(file, buffer);
  } catch (...) {
    // A NativeFile is a plain number that closes nothing by itself, so the failing path needs a
    // Close of its own.
    Close(file);
    throw;
  }
  Close(file);
  return read;
}

std::size_t FileSystem::CopyBlocks(NativeFile source, NativeFile target, std::size_t length) {
  return CopyThroughBuffer(source, target, length, {});
}

std::size_t FileSystem::CopyBlocksSeen(NativeFile source, NativeFile target, std::size_t length,
                                       const MoveWatcher& watcher) {
  return CopyThroughBuffer(source, target, length, watcher);
}

std::vector<FileSystem::ListedFile> FileSystem::ListFilesWithSizes(const std::string& directory) {
  std::vector<ListedFile> files;
  // An empty size tells the caller to look it up by path; it does not mean an empty file.
  for (std::string& name : ListFiles(directory)) files.push_back({std::move(name), std::nullopt});
  return files;
}

std::unique_ptr<DirectoryWatch> FileSystem::WatchDirectory(const std::string& /*directory*/) {
  return nullptr;
}

void FileSystem::WriteBack(NativeFile /*file*/) {}

void FileSystem::Flush(NativeFile /*file*/) {}

void FileSystem::FlushEntry(NativeFile /*file*/, const std::string& /*path*/) {}

std::string FileSystem::ChangeDirectory(const std::string& path) {
  std::string current = MakeCurrent(path);
  // The key comes from the path the system reported, since the one asked for may be relative. When
  // MakeCurrent raises, the map stays as it was.
  lastDirectoryOfDrive_[DriveOf(current)] = current;
  return current;
}

std::string FileSystem::CurrentDirectoryOfDrive(const std::string& root) {
  return VisitedDirectoryOf(root).value_or(root);
}

std::optional<std::string> FileSystem::VisitedDirectoryOf(const std::string& root) const {
  const auto last = lastDirectoryOfDrive_.find(root);
  if (last == lastDirectoryOfDrive_.end()) return std::nullopt;
  return last->second;
}

}  // namespace kit
