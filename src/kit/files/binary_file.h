#pragma once

#include <chrono>
#include <cstddef>
#include <functional>
#include <span>
#include <string>
#include <utility>

#include "aligned_buffer.h"
#include "byte_count.h"
#include "file_system.h"
#include "move_pace.h"

namespace kit {

// A binary file with a record size of one byte. It owns what it opens: opening again, closing
// and destruction all release the previous file. Every failure raises EInOutError.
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
  // Opens the assigned path as an existing file, for reading back what its device holds.
  void OpenForReadBack();
  // Creates the assigned path, or empties the file there.
  void Create();
  ByteCount Size();
  std::size_t Read(std::span<std::byte> buffer);
  void Write(std::span<const std::byte> bytes);
  // Appends as many blocks as the pace allows to another open file, and tells the pace how long
  // it took; returns the bytes moved, fewer than the blocks hold only at the end of this file.
  // A failure of the target, whenever the system finds it, raises EWriteError.
  // Once a move's worth has gathered in the target, the device is asked to take it, waiting for
  // it to take the earlier bytes, so that the pace follows the device and not the memory in
  // front of it; while the device still writes, what it has not been given gathers, up to a
  // bound.
  // With a watcher, the bytes go through a buffer, where the watcher sees them.
  std::size_t CopyBlocksTo(BinaryFile& target, MovePace& pace, const MoveWatcher& watcher = {});
  // Reads on, in a file opened for reading back, as many blocks as the pace allows in whole
  // units of the read-back alignment, shows them to the watcher and tells the pace how long it
  // took; returns the bytes read, none once the end was met.
  std::size_t ReadBlocks(MovePace& pace, const MoveWatcher& watcher);
  // Has the device start on what the output gathered, or waits a few milliseconds for it to
  // take what it was given, then for the flush of the file, where the system makes it without
  // waiting: true while it is not done. Called between looks at events until false, it leaves
  // the flush that follows little or nothing to wait for; a failure raises, as Flush. A pace
  // that never changes settles nothing here.
  bool Settling(const MovePace& pace);
  // Returns once what was written is on the device, with the new file's entry in its directory.
  // A failure to write, to put on the device or to flush raises EWriteError: the file no longer
  // holds what was written to it.
  void Flush();
  // Closes the file; a failure to close raises, and the handle is released all the same.
  void Close();
  // The identity of the open file.
  FileIdentity Identity();
  // Releases the file, if any, without raising: for the paths that already failed.
  void Release() noexcept;
  bool IsOpen() const { return system_ != nullptr; }

 private:
  // What gathers unwritten while the device still writes before a move waits for it, so long at
  // most in slices of so long.
  static constexpr std::size_t kMostGathered = 1 << 20;
  static constexpr std::chrono::milliseconds kLongestDeviceWait{4};
  static constexpr std::chrono::microseconds kDeviceWaitSlice{500};

  FileSystem& OpenSystem();
  void Settle(MovePace& pace, std::size_t moveBytes);
  bool HeldByDevice(const MovePace& pace);
  bool GoesOnFlushing();
  void AskDevice();
  bool WaitedUntil(const std::function<bool()>& done);
  bool StillWriting();
  FileSystem& System();
  void Opened(FileSystem& system, bool created);

  std::string path_;
  FileSystem* assigned_ = nullptr;
  // The file system of the open file; none while no file is open.
  FileSystem* system_ = nullptr;
  NativeFile file_ = 0;
  // Bytes written since the file was opened: the output's offset, as it is appended to.
  ByteCount written_ = 0;
  // Whether a copy has moved blocks out of the file since it was opened.
  bool movedFrom_ = false;
  // Bytes written since the device was last asked to take them.
  std::size_t unsettled_ = 0;
  // The bytes that the device was last asked to take.
  ByteCount writingFrom_ = 0;
  ByteCount writingTo_ = 0;
  // A flush under way that the caller does not wait for, begun at that size, and the size at
  // the end of the last such flush.
  bool flushing_ = false;
  ByteCount flushingAt_ = -1;
  ByteCount flushedAt_ = -1;
  // Created by Create, and its directory entry not yet on the device.
  bool entryUnflushed_ = false;
  // Bytes read by ReadBlocks since the file was opened, and whether a read came short at its end.
  ByteCount readBack_ = 0;
  bool readBackEnded_ = false;
  AlignedBuffer readBuffer_{FileSystem::kReadBackAlignment};
};

}  // namespace kit
