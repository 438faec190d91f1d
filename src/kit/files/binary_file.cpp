#include "binary_file.h"

#include <chrono>
#include <thread>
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
  const bool existed = system.Identify(path_).has_value();
  file_ = system.CreateAlways(path_);
  Opened(system, !existed);
}

void BinaryFile::Opened(FileSystem& system, bool created) {
  system_ = &system;
  written_ = 0;
  movedFrom_ = false;
  unsettled_ = 0;
  writingFrom_ = 0;
  writingTo_ = 0;
  flushing_ = false;
  flushingAt_ = -1;
  flushedAt_ = -1;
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
  target.System();  // raises unless the output is open too
  const MoveWay way = !watcher && system.MovesBetweenFiles(file_, target.file_)
                          ? MoveWay::BetweenFiles
                          : MoveWay::ThroughBuffer;
  // A move held back by the device moves a block, and says nothing of the medium's speed.
  const bool held = target.HeldByDevice(pace);
  const std::size_t length =
      held ? MovePace::kBlockSize
           : pace.NextMove(target.written_, way, !movedFrom_) * MovePace::kBlockSize;
  movedFrom_ = true;
  const auto start = std::chrono::steady_clock::now();
  const std::size_t moved = watcher ? system.CopyBlocksSeen(file_, target.file_, length, watcher)
                                    : system.CopyBlocks(file_, target.file_, length);
  target.written_ += static_cast<ByteCount>(moved);
  target.unsettled_ += moved;
  if (moved > 0) target.Settle(pace, length);
  if (!held) pace.Measured(std::chrono::steady_clock::now() - start, moved, way);
  return moved;
}

// A device takes a small write in about the time of a large one: while it still writes what it
// was given last, what is written meanwhile gathers, and goes to it whole once it is done,
// without waiting for it.
void BinaryFile::Settle(MovePace& pace, std::size_t moveBytes) {
  FileSystem& system = System();
  const bool waitsForAll = system.WriteBackWaitsForAll();
  if (unsettled_ < pace.WriteBackBytes(moveBytes, waitsForAll)) return;
  if (!waitsForAll && !pace.IsFixed() && StillWriting()) return;
  const std::size_t settled = unsettled_;
  const auto asked = std::chrono::steady_clock::now();
  AskDevice();
  if (waitsForAll) pace.WaitedForWriteBack(std::chrono::steady_clock::now() - asked, settled);
}

// Has the device take what gathered, and remembers which bytes those are.
void BinaryFile::AskDevice() {
  FileSystem& system = System();
  AsWriting([&] { system.WriteBack(file_); });
  writingFrom_ = written_ - static_cast<ByteCount>(std::exchange(unsettled_, 0));
  writingTo_ = written_;
}

// Waits in slices until the call says done, no longer than keeps the window's looks within a
// frame; whether it said so.
bool BinaryFile::WaitedUntil(const std::function<bool()>& done) {
  const auto waitEnd = std::chrono::steady_clock::now() + kLongestDeviceWait;
  while (!done()) {
    if (std::chrono::steady_clock::now() >= waitEnd) return false;
    std::this_thread::sleep_for(kDeviceWaitSlice);
  }
  return true;
}

// Once a megabyte has gathered while the device still writes, the next move waits for it, in
// slices and no longer than keeps the window's looks within a frame.
bool BinaryFile::HeldByDevice(const MovePace& pace) {
  if (pace.IsFixed() || unsettled_ < kMostGathered) return false;
  return !WaitedUntil([this] { return !StillWriting(); });
}

bool BinaryFile::Settling(const MovePace& pace) {
  if (pace.IsFixed()) return false;
  FileSystem& system = System();
  if (flushing_) return GoesOnFlushing();
  if (!WaitedUntil([this] { return !StillWriting(); })) return true;
  if (unsettled_ > 0 && system.StillWriting(file_, 0, written_).has_value()) {
    AskDevice();
    return true;
  }
  // What is left is the flush itself, which some systems make while the caller goes on.
  AsWriting([&] { flushing_ = system.StartFlush(file_); });
  flushingAt_ = written_;
  return flushing_;
}

bool BinaryFile::GoesOnFlushing() {
  FileSystem& system = System();
  const bool done = WaitedUntil([&] {
    AsWriting([&] { flushing_ = system.Flushing(file_); });
    return !flushing_;
  });
  if (done) flushedAt_ = flushingAt_;
  return !done;
}

bool BinaryFile::StillWriting() {
  if (writingTo_ <= writingFrom_) return false;
  return System().StillWriting(file_, writingFrom_, writingTo_ - writingFrom_).value_or(false);
}

std::size_t BinaryFile::ReadBlocks(MovePace& pace, const MoveWatcher& watcher) {
  FileSystem& system = System();
  if (readBackEnded_) return 0;
  constexpr std::size_t kUnit = FileSystem::kReadBackAlignment;
  const std::size_t blocks = pace.NextMove(readBack_, MoveWay::ThroughBuffer, readBack_ == 0);
  const std::size_t length = (blocks * MovePace::kBlockSize + kUnit - 1) / kUnit * kUnit;
  const std::span<std::byte> buffer = readBuffer_.Get(length);
  const auto start = std::chrono::steady_clock::now();
  const std::size_t read = system.Read(file_, buffer);
  readBack_ += static_cast<ByteCount>(read);
  readBackEnded_ = read < length;
  if (read > 0 && watcher) watcher(buffer.first(read));
  pace.Measured(std::chrono::steady_clock::now() - start, read, MoveWay::ThroughBuffer);
  return read;
}

void BinaryFile::Flush() {
  FileSystem& system = System();
  AsWriting([&] {
    // Nothing was written since a flush that the caller did not wait for ended.
    if (flushedAt_ != written_) system.Flush(file_);
    if (!entryUnflushed_) return;
    system.FlushEntry(file_, path_);
    entryUnflushed_ = false;
  });
}

FileIdentity BinaryFile::Identity() {
  return System().IdentityOf(file_);
}

void BinaryFile::Close() {
  FileSystem& system = System();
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
