/*
 * Wraps one handle of a file system and makes sure it is closed once. The opening calls end in
 * Opened, which marks the file open and starts its counters; the other operations reach the handle
 * through System, which raises when no file is open. How much to copy and when to write back is
 * left to the caller. An output can be flushed in steps: StartFlush, then Flushing until it is
 * done, then Flush for the directory entry.
 */
#include "binary_file.h"

#include "in_out_error.h"

namespace kit {

namespace {
constexpr int kFileNotAssigned = 102;
constexpr int kFileNotOpen = 103;
}  // namespace

BinaryFile::~BinaryFile() {
  // Release rather than Close, as a destructor must not throw.
  Release();
}

FileSystem& BinaryFile::OpenSystem() {
  // The previous file goes first, so if the new one fails to open, the object is left closed and
  // not on the old file.
  Release();
  if (assigned_ == nullptr) throw EInOutError("File not assigned", kFileNotAssigned);
  return *assigned_;
}

FileSystem& BinaryFile::System() {
  if (system_ == nullptr) throw EInOutError("File not open", kFileNotOpen);
  return *system_;
}

void BinaryFile::OpenForReading() {
  FileSystem& system = OpenSystem();
  file_ = system.OpenForReading(path_);
  Opened(system, false);
}

void BinaryFile::OpenFrom(NativeFile file) {
  Release();
  // Checked before the handle is stored, so on a throw this object never closes it.
  if (assigned_ == nullptr) {
    throw EInOutError("File not assigned", kFileNotAssigned);
  }
  file_ = file;
  Opened(*assigned_, false);
}

void BinaryFile::OpenForReadBack() {
  FileSystem& system = OpenSystem();
  file_ = system.OpenForReadBack(path_);
  Opened(system, false);
}

void BinaryFile::Create() {
  FileSystem& system = OpenSystem();
  // Has to come before CreateAlways, after which the path exists in either case; the answer
  // decides whether Flush owes a directory entry.
  const bool existed = system.Identify(path_).has_value();
  file_ = system.CreateAlways(path_);
  Opened(system, !existed);
}

void BinaryFile::Opened(FileSystem& system, bool created) {
  system_ = &system;
  written_ = 0;
  entryUnflushed_ = created;
}

ByteCount BinaryFile::Size() {
  return System().Size(file_);
}

std::size_t BinaryFile::Read(std::span<std::byte> buffer) {
  return System().Read(file_, buffer);
}

void BinaryFile::Write(std::span<const std::byte> bytes) {
  FileSystem& system = System();
  AsWriting([&] { system.Write(file_, bytes); });
  // Counted after the write, so one that throws adds nothing to the offset.
  written_ += static_cast<ByteCount>(bytes.size());
}

bool BinaryFile::MovesBetweenFiles(const BinaryFile& target) {
  return System().MovesBetweenFiles(file_, target.file_);
}

std::size_t BinaryFile::CopyTo(BinaryFile& target, std::size_t length, const MoveWatcher& watcher) {
  FileSystem& system = System();
  target.System();  // raises unless the output is open too
  // The watched copy is chosen only when there is a watcher, as an empty one cannot be called.
  const std::size_t moved = watcher ? system.CopyBlocksSeen(file_, target.file_, length, watcher)
                                    : system.CopyBlocks(file_, target.file_, length);
  target.written_ += static_cast<ByteCount>(moved);
  return moved;
}

void BinaryFile::WriteBack() {
  FileSystem& system = System();
  AsWriting([&] { system.WriteBack(file_); });
}

bool BinaryFile::HasDevice() {
  return System().HasDevice(file_);
}

bool BinaryFile::WriteBackWaitsForAll() {
  return System().WriteBackWaitsForAll();
}

std::optional<bool> BinaryFile::StillWriting(ByteCount offset, ByteCount length) {
  return System().StillWriting(file_, offset, length);
}

bool BinaryFile::StartFlush() {
  FileSystem& system = System();
  return AsWriting([&] { return system.StartFlush(file_); });
}

bool BinaryFile::Flushing() {
  FileSystem& system = System();
  return AsWriting([&] { return system.Flushing(file_); });
}

void BinaryFile::Flush(bool bytesFlushed) {
  FileSystem& system = System();
  AsWriting([&] {
    if (!bytesFlushed) system.Flush(file_);
    // A file that existed before, or whose entry has been flushed already, is done here.
    if (!entryUnflushed_) return;
    system.FlushEntry(file_, path_);
    // Reached only if FlushEntry did not throw, so a failed entry is tried again by the next
    // Flush.
    entryUnflushed_ = false;
  });
}

FileIdentity BinaryFile::Identity() {
  return System().IdentityOf(file_);
}

void BinaryFile::Close() {
  FileSystem& system = System();
  // Cleared before the call, so a close that throws still leaves the object closed and Release has
  // nothing left to do.
  system_ = nullptr;
  system.Close(file_);
}

void BinaryFile::Release() noexcept {
  if (system_ == nullptr) return;
  FileSystem* system = system_;
  system_ = nullptr;
  try {
    system->Close(file_);
  } catch (...) {
    // The file already failed; its handle is gone either way.
  }
}

}  // namespace kit
