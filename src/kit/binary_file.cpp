/*
 * Owns one open file and moves its bytes in portions whose size a MovePace chooses from the time
 * earlier ones took. An opening call gets a handle and passes through Opened, which resets the
 * counters; from then on system_ being set means the file is open. CopyBlocksTo appends to a
 * target and now and then asks for its write-back, while ReadBlocks reads a file back in aligned
 * portions. Both are called again and again until they return 0.
 */
#include "binary_file.h"

#include <chrono>
#include <utility>

#include "in_out_error.h"

namespace kit {

namespace {
constexpr int kFileNotAssigned = 102;
constexpr int kFileNotOpen = 103;
}  // namespace

BinaryFile::~BinaryFile() {
  Release();
}

// Until Opened sets system_ again the object counts as closed, so an opening call that throws
// leaves no stale handle to close.
FileSystem& BinaryFile::OpenSystem() {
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

void BinaryFile::OpenForReadBack() {
  FileSystem& system = OpenSystem();
  file_ = system.OpenForReadBack(path_);
  Opened(system, false);
}

void BinaryFile::Create() {
  FileSystem& system = OpenSystem();
  // Asked before the creation, after which the path exists in either case. Only a new file needs
  // its directory entry flushed.
  const bool existed = system.Identify(path_).has_value();
  file_ = system.CreateAlways(path_);
  Opened(system, !existed);
}

void BinaryFile::Opened(FileSystem& system, bool created) {
  system_ = &system;
  written_ = 0;
  movedFrom_ = false;
  unsettled_ = 0;
  entryUnflushed_ = created;
  readBack_ = 0;
  readBackEnded_ = false;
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
  written_ += static_cast<ByteCount>(bytes.size());
}

std::size_t BinaryFile::CopyBlocksTo(BinaryFile& target, MovePace& pace,
                                     const MoveWatcher& watcher) {
  FileSystem& system = System();
  FileSystem& targetSystem = target.System();
  // A watcher has to see the bytes, so its presence rules out a move made by the system alone.
  const MoveWay way = !watcher && system.MovesBetweenFiles(file_, target.file_)
                          ? MoveWay::BetweenFiles
                          : MoveWay::ThroughBuffer;
  // movedFrom_ belongs to the source and written_ to the target, so each new source has a first
  // move of its own while the offset runs on.
  const std::size_t length =
      pace.NextMove(target.written_, way, !movedFrom_) * MovePace::kBlockSize;
  movedFrom_ = true;
  const auto start = std::chrono::steady_clock::now();
  const std::size_t moved = watcher ? system.CopyBlocksSeen(file_, target.file_, length, watcher)
                                    : system.CopyBlocks(file_, target.file_, length);
  target.written_ += static_cast<ByteCount>(moved);
  target.unsettled_ += moved;
  const bool waitsForAll = targetSystem.WriteBackWaitsForAll();
  // The bytes not yet written back add up across sources, as the target keeps the count.
  if (moved > 0 && target.unsettled_ >= pace.WriteBackBytes(length, waitsForAll)) {
    // Zeroed before the call, so a write-back that throws does not leave its bytes counted.
    const std::size_t settled = std::exchange(target.unsettled_, 0);
    const auto asked = std::chrono::steady_clock::now();
    AsWriting([&] { targetSystem.WriteBack(target.file_); });
    if (waitsForAll) pace.WaitedForWriteBack(std::chrono::steady_clock::now() - asked, settled);
  }
  // The time includes the write-back above, so a slow device shows in the pace.
  pace.Measured(std::chrono::steady_clock::now() - start, moved, way);
  return moved;
}

std::size_t BinaryFile::ReadBlocks(MovePace& pace, const MoveWatcher& watcher) {
  FileSystem& system = System();
  // After a short read the position may no longer be aligned, so no further read is tried.
  if (readBackEnded_) return 0;
  constexpr std::size_t kUnit = FileSystem::kReadBackAlignment;
  const std::size_t blocks = pace.NextMove(readBack_, MoveWay::ThroughBuffer, readBack_ == 0);
  // Rounds up to whole units: with a unit of 4096, say, 10000 bytes become 12288.
  const std::size_t length = (blocks * MovePace::kBlockSize + kUnit - 1) / kUnit * kUnit;
  const std::span<std::byte> buffer = readBuffer_.Get(length);
  const auto start = std::chrono::steady_clock::now();
  const std::size_t read = system.Read(file_, buffer);
  readBack_ += static_cast<ByteCount>(read);
  // A file that ends exactly with a full portion is found to end by the next read, which returns
  // 0.
  readBackEnded_ = read < length;
  if (read > 0 && watcher) watcher(buffer.first(read));
  pace.Measured(std::chrono::steady_clock::now() - start, read, MoveWay::ThroughBuffer);
  return read;
}

void BinaryFile::Flush() {
  FileSystem& system = System();
  AsWriting([&] {
    system.Flush(file_);
    if (!entryUnflushed_) return;
    system.FlushEntry(file_, path_);
    // Cleared only after success, so a flush that failed is tried again by the next one.
    entryUnflushed_ = false;
  });
}

FileIdentity BinaryFile::Identity() {
  return System().IdentityOf(file_);
}

void BinaryFile::Close() {
  FileSystem& system = System();
  // Cleared first, so if closing throws, the destructor does not close the handle again.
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
