#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <utility>

#include "byte_count.h"
#include "file_system.h"

namespace kit {

// A binary file with a record size of one byte. It owns what it opens: opening again, closing
// and destruction all release the previous file. Every failure raises EInOutError; a failure to
// write the file or to put it on its device raises EWriteError, as the file then no longer holds
// what was written to it.
class BinaryFile {
 public:
  BinaryFile() = default;
  BinaryFile(const BinaryFile&) = delete;
  BinaryFile& operator=(const BinaryFile&) = delete;
  ~BinaryFile();

  // Names the file, on the file system that will open it.
  void Assign(FileSystem& system, std::string path) {
    assigned_ = &system;
    path_ = std::move(path);
  }
  const std::string& Path() const { return path_; }

  // Opens the assigned path as an existing file, for reading only.
  void OpenForReading();
  // Takes over a file that the assigned file system opened for reading at the assigned path; it
  // is this file's to close from then on. Unassigned, it raises and the file stays the caller's.
  void OpenFrom(NativeFile file);
  // Opens the assigned path as an existing file, for reading back what its device holds: reads
  // go into aligned buffers (FileSystem::kReadBackAlignment) and come short only at the end.
  void OpenForReadBack();
  // Creates the assigned path, or empties the file there.
  void Create();
  ByteCount Size();
  std::size_t Read(std::span<std::byte> buffer);
  void Write(std::span<const std::byte> bytes);
  // Bytes written since the file was opened: the offset that the next write appends at.
  ByteCount Written() const { return written_; }

  // Whether a copy into the target is made by the system, with no buffer of ours.
  bool MovesBetweenFiles(const BinaryFile& target);
  // Appends up to so many bytes of this file to the target; returns the bytes moved, fewer only
  // at the end of this file. With a watcher, the bytes go through a buffer where it sees them.
  std::size_t CopyTo(BinaryFile& target, std::size_t length, const MoveWatcher& watcher = {});

  // The file's device, for an output (FileSystem says what each does).
  void WriteBack();
  // Whether the file's volume has a device under it (FileSystem::HasDevice).
  bool HasDevice();
  bool WriteBackWaitsForAll();
  std::optional<bool> StillWriting(ByteCount offset, ByteCount length);
  bool StartFlush();
  bool Flushing();
  // Returns once what was written is on the device, with a created file's entry in its
  // directory. Where a flush made without waiting (StartFlush) already put every byte written
  // there, only the entry is left.
  void Flush(bool bytesFlushed = false);

  // Closes the file; a failure to close raises, and the handle is released all the same.
  void Close();
  // The identity of the open file.
  FileIdentity Identity();
  // Releases the file, if any, without raising: for the paths that already failed.
  void Release() noexcept;
  bool IsOpen() const { return system_ != nullptr; }

 private:
  FileSystem& OpenSystem();
  FileSystem& System();
  void Opened(FileSystem& system, bool created);

  std::string path_;
  FileSystem* assigned_ = nullptr;
  // The file system of the open file; none while no file is open.
  FileSystem* system_ = nullptr;
  NativeFile file_ = 0;
  ByteCount written_ = 0;
  // Created by Create, and its directory entry not yet on the device.
  bool entryUnflushed_ = false;
};

}  // namespace kit
