#include "binary_file.h"

#include <chrono>

#include "application.h"
#include "in_out_error.h"

namespace kit {

namespace {
constexpr int kFileNotOpen = 103;
}

BinaryFile::~BinaryFile() {
  Release();
}

FileSystem& BinaryFile::OpenSystem() {
  Release();
  return Application->FileSystem();
}

FileSystem& BinaryFile::System() {
  if (system_ == nullptr) throw EInOutError("File not open", kFileNotOpen);
  return *system_;
}

void BinaryFile::OpenForReading() {
  FileSystem& system = OpenSystem();
  file_ = system.OpenForReading(path_);
  system_ = &system;
  written_ = 0;
}

void BinaryFile::Create() {
  FileSystem& system = OpenSystem();
  file_ = system.CreateAlways(path_);
  system_ = &system;
  written_ = 0;
}

ByteCount BinaryFile::Size() {
  return System().Size(file_);
}

std::size_t BinaryFile::Read(std::span<std::byte> buffer) {
  return System().Read(file_, buffer);
}

void BinaryFile::Write(std::span<const std::byte> bytes) {
  System().Write(file_, bytes);
  written_ += static_cast<ByteCount>(bytes.size());
}

std::size_t BinaryFile::CopyBlocksTo(BinaryFile& target, MovePace& pace) {
  FileSystem& system = System();
  target.System();
  const MoveWay way = system.MovesBetweenFiles(file_, target.file_) ? MoveWay::BetweenFiles
                                                                    : MoveWay::ThroughBuffer;
  const std::size_t length = pace.BlocksAt(target.written_, way) * MovePace::kBlockSize;
  const auto start = std::chrono::steady_clock::now();
  const std::size_t moved = system.CopyBlocks(file_, target.file_, length);
  pace.Measured(std::chrono::steady_clock::now() - start, way);
  target.written_ += static_cast<ByteCount>(moved);
  return moved;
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
