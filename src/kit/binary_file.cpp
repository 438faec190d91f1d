#include "binary_file.h"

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
}

void BinaryFile::Create() {
  FileSystem& system = OpenSystem();
  file_ = system.CreateAlways(path_);
  system_ = &system;
}

ByteCount BinaryFile::Size() {
  return System().Size(file_);
}

std::size_t BinaryFile::Read(std::span<std::byte> buffer) {
  return System().Read(file_, buffer);
}

void BinaryFile::Write(std::span<const std::byte> bytes) {
  System().Write(file_, bytes);
}

std::size_t BinaryFile::CopyBlockTo(BinaryFile& target, std::span<std::byte> buffer) {
  FileSystem& system = System();
  target.System();
  return system.CopyBlock(file_, target.file_, buffer);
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
