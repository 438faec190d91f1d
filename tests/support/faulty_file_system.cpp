#include "support/faulty_file_system.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <system_error>
#include <thread>

#include "kit/files/in_out_error.h"
#include "kit/widgets/application.h"
#include "support/file_bytes.h"

namespace test {

namespace {
constexpr std::size_t kBlock = 1024;
}

std::ostream& operator<<(std::ostream& stream, const OperationRecord& record) {
  static const char* const names[] = {"open",
                                      "create",
                                      "size",
                                      "read",
                                      "write",
                                      "close",
                                      "change directory",
                                      "identity",
                                      "write back",
                                      "flush",
                                      "flush entry",
                                      "open for reading back"};
  return stream << names[static_cast<int>(record.operation)] << " " << record.path;
}

FaultyFileSystem::FaultyFileSystem(std::unique_ptr<kit::FileSystem> system)
    : system_(std::move(system)) {}

void FaultyFileSystem::CountOperations(std::optional<PlannedFault> fault) {
  counting_ = true;
  counted_.clear();
  fault_ = std::move(fault);
  faultRaised_ = false;
}

bool FaultyFileSystem::Before(FileOperation operation, const std::string& path) {
  bool halfThenFail = false;
  if (counting_) {
    counted_.push_back({operation, path});
    if (fault_ && !faultRaised_ && static_cast<int>(counted_.size()) == fault_->operationNumber) {
      faultRaised_ = true;
      halfThenFail = fault_->halfWritten && operation == FileOperation::Write;
      if (!halfThenFail) throw fault_->failure;
    }
  }
  if (BeforeOperation) BeforeOperation(operation, path);
  return halfThenFail;
}

const std::string& FaultyFileSystem::PathOf(kit::NativeFile file) const {
  static const std::string unknown = "?";
  const auto found = paths_.find(file);
  return found == paths_.end() ? unknown : found->second;
}

kit::NativeFile FaultyFileSystem::OpenForReading(const std::string& path) {
  Before(FileOperation::OpenForReading, path);
  const kit::NativeFile file = system_->OpenForReading(path);
  paths_[file] = path;
  return file;
}

kit::NativeFile FaultyFileSystem::OpenForReadBack(const std::string& path) {
  Before(FileOperation::OpenForReadBack, path);
  const kit::NativeFile file = system_->OpenForReadBack(path);
  paths_[file] = path;
  return file;
}

kit::NativeFile FaultyFileSystem::CreateAlways(const std::string& path) {
  Before(FileOperation::CreateAlways, path);
  const kit::NativeFile file = system_->CreateAlways(path);
  paths_[file] = path;
  copiedInto_[file] = 0;
  return file;
}

kit::ByteCount FaultyFileSystem::Size(kit::NativeFile file) {
  Before(FileOperation::Size, PathOf(file));
  return system_->Size(file);
}

std::size_t FaultyFileSystem::ReadPiece(kit::NativeFile file, std::span<std::byte> buffer) {
  Before(FileOperation::Read, PathOf(file));
  return system_->Read(file, buffer);
}

void FaultyFileSystem::WritePiece(kit::NativeFile file, std::span<const std::byte> bytes) {
  if (WriteBytesPerSecond > 0) {
    std::this_thread::sleep_for(
        std::chrono::duration<double>(static_cast<double>(bytes.size()) / WriteBytesPerSecond));
  }
  if (Before(FileOperation::Write, PathOf(file))) {
    system_->Write(file, bytes.first(bytes.size() / 2));
    throw fault_->failure;
  }
  system_->Write(file, bytes);
}

std::size_t FaultyFileSystem::Read(kit::NativeFile file, std::span<std::byte> buffer) {
  if (!SplitTransfers || buffer.size() <= kBlock) return ReadPiece(file, buffer);
  const std::size_t first = ReadPiece(file, buffer.first(kBlock));
  if (first < kBlock) return first;
  return first + ReadPiece(file, buffer.subspan(kBlock));
}

void FaultyFileSystem::Write(kit::NativeFile file, std::span<const std::byte> bytes) {
  if (!SplitTransfers || bytes.size() <= kBlock) return WritePiece(file, bytes);
  WritePiece(file, bytes.first(kBlock));
  WritePiece(file, bytes.subspan(kBlock));
}

std::size_t FaultyFileSystem::CopyBlocks(kit::NativeFile source, kit::NativeFile target,
                                         std::size_t length) {
  const std::size_t moved = !BeforeOperation && !counting_ && WriteBytesPerSecond <= 0
                                ? system_->CopyBlocks(source, target, length)
                                : FileSystem::CopyBlocks(source, target, length);
  return CheckedMove(target, moved, length);
}

std::size_t FaultyFileSystem::CopyBlocksSeen(kit::NativeFile source, kit::NativeFile target,
                                             std::size_t length, const kit::MoveWatcher& watcher) {
  const std::size_t moved = !BeforeOperation && !counting_ && WriteBytesPerSecond <= 0
                                ? system_->CopyBlocksSeen(source, target, length, watcher)
                                : FileSystem::CopyBlocksSeen(source, target, length, watcher);
  return CheckedMove(target, moved, length);
}

// A copy that reports bytes it never moved would keep a run going for ever: the test fails, and
// the move reports the end of its source, so that the run ends without a box to wait on.
std::size_t FaultyFileSystem::CheckedMove(kit::NativeFile target, std::size_t moved,
                                          std::size_t length) {
  const auto created = copiedInto_.find(target);
  if (created == copiedInto_.end()) return moved;
  created->second += moved;
  // Read by name: the handle's own size may be one the system kept from when it was opened.
  std::error_code unknown;
  const auto size = static_cast<kit::ByteCount>(
      std::filesystem::file_size(test::PathOf(PathOf(target)), unknown));
  if (moved <= length && (unknown || created->second <= size)) return moved;
  ADD_FAILURE() << "a move reported " << moved << " bytes of " << length << " asked; "
                << created->second << " reported in all, and the output holds " << size;
  return 0;
}

bool FaultyFileSystem::MovesBetweenFiles(kit::NativeFile source, kit::NativeFile target) const {
  return !BeforeOperation && !counting_ && WriteBytesPerSecond <= 0 &&
         system_->MovesBetweenFiles(source, target);
}

void FaultyFileSystem::WriteBack(kit::NativeFile file) {
  Before(FileOperation::WriteBack, PathOf(file));
  system_->WriteBack(file);
}

// A fault planned for the flush fails it as it starts.
bool FaultyFileSystem::StartFlush(kit::NativeFile file) {
  Before(FileOperation::Flush, PathOf(file));
  return DeviceStartsFlush ? DeviceStartsFlush() : system_->StartFlush(file);
}

void FaultyFileSystem::Flush(kit::NativeFile file) {
  Before(FileOperation::Flush, PathOf(file));
  system_->Flush(file);
}

void FaultyFileSystem::FlushEntry(kit::NativeFile file, const std::string& path) {
  Before(FileOperation::FlushEntry, path);
  system_->FlushEntry(file, path);
}

void FaultyFileSystem::Close(kit::NativeFile file) {
  const std::string path = PathOf(file);
  paths_.erase(file);
  copiedInto_.erase(file);
  // The handle goes even when the close fails, as with the system's own close.
  try {
    Before(FileOperation::Close, path);
  } catch (...) {
    system_->Close(file);
    throw;
  }
  system_->Close(file);
}

kit::VolumeRoom FaultyFileSystem::RoomFor(const std::string& path) {
  return ReportedRoom ? *ReportedRoom : system_->RoomFor(path);
}

std::optional<kit::FileIdentity> FaultyFileSystem::Identify(const std::string& path) {
  return system_->Identify(path);
}

kit::FileIdentity FaultyFileSystem::IdentityOf(kit::NativeFile file) {
  Before(FileOperation::Identity, PathOf(file));
  return system_->IdentityOf(file);
}

std::vector<std::string> FaultyFileSystem::ListFiles(const std::string& directory) {
  if (BeforeListing) BeforeListing(directory);
  std::vector<std::string> names = system_->ListFiles(directory);
  if (const auto extra = ExtraFiles.find(directory); extra != ExtraFiles.end()) {
    names.insert(names.end(), extra->second.begin(), extra->second.end());
  }
  return names;
}

std::vector<std::string> FaultyFileSystem::ListSubdirectories(const std::string& directory) {
  if (BeforeListing) BeforeListing(directory);
  return system_->ListSubdirectories(directory);
}

std::string FaultyFileSystem::CurrentDirectory() {
  return system_->CurrentDirectory();
}

std::string FaultyFileSystem::FullPathOf(const std::string& name) {
  return system_->FullPathOf(name);
}

std::string FaultyFileSystem::KnownCurrentDirectory() {
  return system_->KnownCurrentDirectory();
}

std::string FaultyFileSystem::HomeDirectory() {
  return system_->HomeDirectory();
}

std::string FaultyFileSystem::ChangeDirectory(const std::string& path) {
  return MakeCurrent(path);
}

std::string FaultyFileSystem::MakeCurrent(const std::string& path) {
  Before(FileOperation::ChangeDirectory, path);
  return system_->ChangeDirectory(path);
}

std::vector<kit::Drive> FaultyFileSystem::Drives() {
  std::vector<kit::Drive> drives = system_->Drives();
  drives.insert(drives.end(), ExtraDrives.begin(), ExtraDrives.end());
  return drives;
}

std::string FaultyFileSystem::DriveOf(const std::string& directory) {
  return system_->DriveOf(directory);
}

std::string FaultyFileSystem::CurrentDirectoryOfDrive(const std::string& root) {
  return system_->CurrentDirectoryOfDrive(root);
}

std::string FaultyFileSystem::ParentOf(const std::string& directory) {
  return system_->ParentOf(directory);
}

std::string FaultyFileSystem::Subdirectory(const std::string& directory, const std::string& name) {
  return system_->Subdirectory(directory, name);
}

std::string_view FaultyFileSystem::PathDelimiter() const {
  return system_->PathDelimiter();
}

void CapWrites(FaultyFileSystem& system, int mostWrites) {
  system.BeforeOperation = [mostWrites, writes = 0](FileOperation operation,
                                                    const std::string&) mutable {
    if (operation == FileOperation::Write && ++writes > mostWrites) {
      throw kit::EInOutError("Too many writes", 0);
    }
  };
}

FaultyFileSystem& InstallFaultyFileSystem() {
  auto faulty = std::make_unique<FaultyFileSystem>(kit::Application->TakeFileSystem());
  FaultyFileSystem& installed = *faulty;
  kit::Application->SetFileSystem(std::move(faulty));
  return installed;
}

}  // namespace test
