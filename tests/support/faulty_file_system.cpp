/*
 * Stands between the program and the real file system so that tests can record operations, make a
 * chosen one fail or script what a device answers. Operations such as opening, reading and writing
 * first run Before(), which records them, raises the planned fault and calls the test's hook; only
 * then does Wrapped() do the work. Three maps keyed by handle carry state from opening to Close():
 * the path, the bytes moved into a created file and the offset of a read back. CopyBlocks() takes
 * the system's own path only while nothing needs to see single reads and writes.
 */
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
  // Indexed by the enum's value, so the order must match FileOperation and a new operation needs
  // its name at the same position.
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
                                      "open for reading back",
                                      "size by path"};
  return stream << names[static_cast<int>(record.operation)] << " " << record.path;
}

FaultyFileSystem::FaultyFileSystem(std::unique_ptr<kit::FileSystem> system)
    : ForwardingFileSystem(std::move(system)) {}

// Starts the numbering again at 1 and makes a new fault ready to strike. Nothing switches counting
// off afterwards, so copies go through single reads and writes from here on.
void FaultyFileSystem::CountOperations(std::optional<PlannedFault> fault) {
  counting_ = true;
  counted_.clear();
  fault_ = std::move(fault);
  faultRaised_ = false;
  bytesOutAtFault_ = 0;
}

// The operation is recorded before the fault is checked, so a fault numbered 3 strikes when the
// third record goes in, and the failing operation is the last one counted. A fault left at number
// 0 can match only through its `here`. For a half-written fault the result is true instead of a
// raise, and the caller must write the half and raise the failure itself.
bool FaultyFileSystem::Before(FileOperation operation, const std::string& path) {
  bool halfThenFail = false;
  if (counting_) {
    counted_.push_back({operation, path});
    if (fault_ && !faultRaised_ &&
        (static_cast<int>(counted_.size()) == fault_->operationNumber ||
         (fault_->here && fault_->here()))) {
      faultRaised_ = true;
      if (OnFault) OnFault(counted_.back(), fault_->failure);
      halfThenFail = fault_->halfWritten && operation == FileOperation::Write;
      if (!halfThenFail) throw fault_->failure;
    }
  }
  if (BeforeOperation) BeforeOperation(operation, path);
  return halfThenFail;
}

// A handle that was never recorded, or is already closed, gives "?"; the static string keeps the
// returned reference valid.
const std::string& FaultyFileSystem::PathOf(kit::NativeFile file) const {
  static const std::string unknown = "?";
  const auto found = paths_.find(file);
  return found == paths_.end() ? unknown : found->second;
}

kit::NativeFile FaultyFileSystem::OpenForReading(const std::string& path) {
  Before(FileOperation::OpenForReading, path);
  const kit::NativeFile file = Wrapped().OpenForReading(path);
  // Recorded only once the open has succeeded, so a failed one leaves nothing in OpenFiles().
  paths_[file] = path;
  return file;
}

kit::NativeFile FaultyFileSystem::OpenForReadBack(const std::string& path) {
  Before(FileOperation::OpenForReadBack, path);
  const kit::NativeFile file = Wrapped().OpenForReadBack(path);
  paths_[file] = path;
  readBackOffsets_[file] = 0;
  return file;
}

kit::NativeFile FaultyFileSystem::CreateAlways(const std::string& path) {
  Before(FileOperation::CreateAlways, path);
  const kit::NativeFile file = Wrapped().CreateAlways(path);
  paths_[file] = path;
  copiedInto_[file] = 0;
  return file;
}

kit::ByteCount FaultyFileSystem::Size(kit::NativeFile file) {
  Before(FileOperation::Size, PathOf(file));
  return Wrapped().Size(file);
}

std::size_t FaultyFileSystem::ReadPiece(kit::NativeFile file, std::span<std::byte> buffer) {
  Before(FileOperation::Read, PathOf(file));
  const std::size_t read = Wrapped().Read(file, buffer);
  // Only handles from OpenForReadBack() have an offset here. The hook gets just the bytes really
  // read, with the offset of the first, before the offset moves on.
  if (const auto readBack = readBackOffsets_.find(file); readBack != readBackOffsets_.end()) {
    if (DeviceGivesBack) DeviceGivesBack(readBack->second, buffer.first(read));
    readBack->second += static_cast<kit::ByteCount>(read);
  }
  return read;
}

void FaultyFileSystem::WritePiece(kit::NativeFile file, std::span<const std::byte> bytes) {
  if (WriteBytesPerSecond > 0) {
    // For example, 1,024 bytes at 2,048 a second sleep for half a second. The wait comes before
    // the fault check, so a failing write takes its time too.
    std::this_thread::sleep_for(
        std::chrono::duration<double>(static_cast<double>(bytes.size()) / WriteBytesPerSecond));
  }
  if (Before(FileOperation::Write, PathOf(file))) {
    // Rounds down: of 5 bytes 2 go out, and of 1 byte none.
    bytesOutAtFault_ = bytes.size() / 2;
    Wrapped().Write(file, bytes.first(bytesOutAtFault_));
    throw fault_->failure;
  }
  Wrapped().Write(file, bytes);
}

std::size_t FaultyFileSystem::Read(kit::NativeFile file, std::span<std::byte> buffer) {
  if (!SplitTransfers || buffer.size() <= kBlock) return ReadPiece(file, buffer);
  const std::size_t first = ReadPiece(file, buffer.first(kBlock));
  // A short first piece ends the read. Going on would put the next bytes at offset 1,024 of the
  // buffer and leave a gap before them.
  if (first < kBlock) return first;
  return first + ReadPiece(file, buffer.subspan(kBlock));
}

void FaultyFileSystem::Write(kit::NativeFile file, std::span<const std::byte> bytes) {
  // Exactly 1,024 bytes still go out as one write; 3,000 become 1,024 and 1,976, and a fault in
  // the second leaves the first in the file.
  if (!SplitTransfers || bytes.size() <= kBlock) return WritePiece(file, bytes);
  WritePiece(file, bytes.first(kBlock));
  WritePiece(file, bytes.subspan(kBlock));
}

// The system's own copy runs past Before() and WritePiece(), so a hook, a count or a slowed write
// would miss the bytes it moves.
bool FaultyFileSystem::SystemMoves() const {
  return !BeforeOperation && !counting_ && WriteBytesPerSecond <= 0;
}

std::size_t FaultyFileSystem::CopyBlocks(kit::NativeFile source, kit::NativeFile target,
                                         std::size_t length) {
  const std::size_t moved = SystemMoves() ? Wrapped().CopyBlocks(source, target, length)
                                          : kit::FileSystem::CopyBlocks(source, target, length);
  return CheckedMove(target, moved, length);
}

std::size_t FaultyFileSystem::CopyBlocksSeen(kit::NativeFile source, kit::NativeFile target,
                                             std::size_t length, const kit::MoveWatcher& watcher) {
  const std::size_t moved = SystemMoves()
                                ? Wrapped().CopyBlocksSeen(source, target, length, watcher)
                                : kit::FileSystem::CopyBlocksSeen(source, target, length, watcher);
  return CheckedMove(target, moved, length);
}

// A copy that reports bytes it never moved would keep a run going for ever: the test fails, and
// the move reports the end of its source, so that the run ends without a box to wait on.
std::size_t FaultyFileSystem::CheckedMove(kit::NativeFile target, std::size_t moved,
                                          std::size_t length) {
  // Only files made by CreateAlways() are followed; a move into another target is passed on
  // unchecked.
  const auto created = copiedInto_.find(target);
  if (created == copiedInto_.end()) return moved;
  created->second += moved;
  // Read by name: the handle's own size may be one the system kept from when it was opened.
  std::error_code unknown;
  const auto size = static_cast<kit::ByteCount>(
      std::filesystem::file_size(test::PathOf(PathOf(target)), unknown));
  // After 4,096 bytes already reported, a move of 1,024 needs an output of at least 5,120. When
  // the size cannot be read, only the limit of the length asked for is checked.
  if (moved <= length && (unknown || created->second <= size)) return moved;
  ADD_FAILURE() << "a move reported " << moved << " bytes of " << length << " asked; "
                << created->second << " reported in all, and the output holds " << size;
  return 0;
}

bool FaultyFileSystem::MovesBetweenFiles(kit::NativeFile source, kit::NativeFile target) const {
  return SystemMoves() && Wrapped().MovesBetweenFiles(source, target);
}

void FaultyFileSystem::WriteBack(kit::NativeFile file) {
  Before(FileOperation::WriteBack, PathOf(file));
  Wrapped().WriteBack(file);
}

std::optional<bool> FaultyFileSystem::StillWriting(kit::NativeFile file, kit::ByteCount offset,
                                                   kit::ByteCount length) {
  // Counted even when the test's script answers, but not through Before(), so asking never shifts
  // the number of a planned fault.
  ++DeviceAsked;
  if (DeviceStillWriting) return DeviceStillWriting();
  return Wrapped().StillWriting(file, offset, length);
}

// A fault planned for the flush fails it as it starts.
bool FaultyFileSystem::StartFlush(kit::NativeFile file) {
  // Recorded as the same operation as a waiting Flush(), so a run that calls both adds two
  // records.
  Before(FileOperation::Flush, PathOf(file));
  return DeviceStartsFlush ? DeviceStartsFlush() : Wrapped().StartFlush(file);
}

void FaultyFileSystem::Flush(kit::NativeFile file) {
  Before(FileOperation::Flush, PathOf(file));
  Wrapped().Flush(file);
}

void FaultyFileSystem::FlushEntry(kit::NativeFile file, const std::string& path) {
  Before(FileOperation::FlushEntry, path);
  Wrapped().FlushEntry(file, path);
}

void FaultyFileSystem::Close(kit::NativeFile file) {
  // Copied, since PathOf() returns a reference into the map whose entry the next line erases.
  const std::string path = PathOf(file);
  paths_.erase(file);
  copiedInto_.erase(file);
  readBackOffsets_.erase(file);
  // The handle goes even when the close fails, as with the system's own close.
  try {
    Before(FileOperation::Close, path);
  } catch (...) {
    Wrapped().Close(file);
    throw;
  }
  Wrapped().Close(file);
}

kit::VolumeRoom FaultyFileSystem::RoomFor(const std::string& path) {
  return ReportedRoom ? *ReportedRoom : Wrapped().RoomFor(path);
}

kit::FileIdentity FaultyFileSystem::IdentityOf(kit::NativeFile file) {
  Before(FileOperation::Identity, PathOf(file));
  return Wrapped().IdentityOf(file);
}

std::optional<kit::ByteCount> FaultyFileSystem::SizeOf(const std::string& path) {
  Before(FileOperation::SizeOf, path);
  return Wrapped().SizeOf(path);
}

std::vector<std::string> FaultyFileSystem::ListFiles(const std::string& directory) {
  if (BeforeListing) BeforeListing(directory);
  std::vector<std::string> names = Wrapped().ListFiles(directory);
  // The directory must be spelled exactly as the key, since the lookup compares plain strings.
  if (const auto extra = ExtraFiles.find(directory); extra != ExtraFiles.end()) {
    names.insert(names.end(), extra->second.begin(), extra->second.end());
  }
  return names;
}

std::vector<kit::FileSystem::ListedFile> FaultyFileSystem::ListFilesWithSizes(
    const std::string& directory) {
  if (BeforeListing) BeforeListing(directory);
  std::vector<ListedFile> files = Wrapped().ListFilesWithSizes(directory);
  if (const auto extra = ExtraFiles.find(directory); extra != ExtraFiles.end()) {
    // These names carry no size, as there need be no file behind them to measure.
    for (const std::string& name : extra->second) files.push_back({name, std::nullopt});
  }
  return files;
}

std::vector<std::string> FaultyFileSystem::ListSubdirectories(const std::string& directory) {
  if (BeforeListing) BeforeListing(directory);
  return Wrapped().ListSubdirectories(directory);
}

std::string FaultyFileSystem::MakeCurrent(const std::string& path) {
  Before(FileOperation::ChangeDirectory, path);
  return ForwardingFileSystem::MakeCurrent(path);
}

std::vector<kit::Drive> FaultyFileSystem::Drives() {
  std::vector<kit::Drive> drives = Wrapped().Drives();
  drives.insert(drives.end(), ExtraDrives.begin(), ExtraDrives.end());
  return drives;
}

void CapWrites(FaultyFileSystem& system, int mostWrites) {
  // Takes the place of any hook set before. The count lives in the lambda, so each call starts
  // from 0; with a limit of 1,000 the 1,001st write raises. Having a hook also keeps moves off the
  // system's own copy, which would escape the count.
  system.BeforeOperation = [mostWrites, writes = 0](FileOperation operation,
                                                    const std::string&) mutable {
    if (operation == FileOperation::Write && ++writes > mostWrites) {
      throw kit::EInOutError("Too many writes", 0);
    }
  };
}

FaultyFileSystem& InstallFaultyFileSystem() {
  // The present file system is taken out of the application first and becomes the wrapped one. The
  // reference returned stays good only while the application keeps the wrapper.
  auto faulty = std::make_unique<FaultyFileSystem>(kit::Application->TakeFileSystem());
  FaultyFileSystem& installed = *faulty;
  kit::Application->SetFileSystem(std::move(faulty));
  return installed;
}

}  // namespace test
