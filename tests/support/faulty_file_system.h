#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "kit/files/forwarding_file_system.h"
#include "kit/files/in_out_error.h"

namespace test {

enum class FileOperation {
  OpenForReading,
  CreateAlways,
  Size,
  Read,
  Write,
  Close,
  ChangeDirectory,
  Identity,  // of an open file
  WriteBack,
  Flush,
  FlushEntry,  // of a created file, by its path
  OpenForReadBack,
  SizeOf,  // a look at a file's size by its path, opening nothing
};

// One file operation as the wrapping file system saw it.
struct OperationRecord {
  FileOperation operation;
  std::string path;
  bool operator==(const OperationRecord&) const = default;
};
std::ostream& operator<<(std::ostream& stream, const OperationRecord& record);

// A fault planned for the Nth file operation counted, or for the first at which `here` says so,
// and raised only there.
struct PlannedFault {
  int operationNumber = 0;  // counting from 1
  kit::EInOutError failure{"I/O error 5", 5};
  // A write then puts the first half of its bytes out before it fails, as a disk filling up does.
  bool halfWritten = false;
  std::function<bool()> here;
};

// Passes every call to the system's file system, after a hook that may raise to inject a fault,
// and keeps count of the files that are open. The look at a file's first bytes before a join's
// question (ReadStart) passes through as it is: a file it cannot read is only left out of the
// question, and the run meets it as it is.
class FaultyFileSystem : public kit::ForwardingFileSystem {
 public:
  explicit FaultyFileSystem(std::unique_ptr<kit::FileSystem> system);

  // Called before each file operation with the path of the file it concerns; may raise.
  std::function<void(FileOperation, const std::string& path)> BeforeOperation;
  // What the device says when asked whether it still writes, in place of the system's answer.
  std::function<bool()> DeviceStillWriting;
  // How often the device was asked whether it still writes.
  int DeviceAsked = 0;
  // The device's own flush in place of the system's: whether it makes one that nothing waits
  // for, and whether that one still goes on (raising where it failed).
  std::function<bool()> DeviceStartsFlush;
  std::function<bool()> DeviceFlushing;
  int OpenFiles() const { return static_cast<int>(paths_.size()); }
  // Counts and records every file operation from now on, and fails the planned one, if any.
  void CountOperations(std::optional<PlannedFault> fault = std::nullopt);
  const std::vector<OperationRecord>& CountedOperations() const { return counted_; }
  bool FaultRaised() const { return faultRaised_; }
  // Called as the planned fault strikes, with the operation it fails, before anything of it is
  // done.
  std::function<void(const OperationRecord&, const kit::EInOutError& failure)> OnFault;
  // The bytes that the failing write put out before it failed.
  std::size_t BytesOutAtFault() const { return bytesOutAtFault_; }
  // Reads and writes of more than one block then reach the system in two pieces, the first
  // block and the rest, each an operation that may fail: what a short transfer leads to.
  bool SplitTransfers = false;
  // Writes then take as long as they would on a device that takes so many bytes a second
  // (zero: as long as the system takes), so that moves take the time of a slow medium.
  double WriteBytesPerSecond = 0;
  // Whether a run holds the files it measured open for their copy, as on the system: off, each
  // is opened again for its copy, as a run does past the system's limit of open files, so that
  // a fault can strike at either opening.
  bool HoldsFiles = true;
  // Called before a directory is listed; may raise, as for a directory that cannot be read.
  std::function<void(const std::string& directory)> BeforeListing;
  // Drives listed after the system's, for example one whose root does not exist.
  std::vector<kit::Drive> ExtraDrives;
  // The room reported for every new file in place of the system's: a volume of those limits.
  std::optional<kit::VolumeRoom> ReportedRoom;
  // The kind of every volume in place of the system's: a stick or a share, where the joined file
  // is read back.
  std::optional<kit::VolumeKind> ReportedVolumeKind;
  // Changes in place what the device gives back of a file read back from it (by the offset of
  // the first byte read), as a stick that holds less than it says, or a tired card, does.
  std::function<void(kit::ByteCount offset, std::span<std::byte> bytes)> DeviceGivesBack;
  // Names listed in a directory after the system's, by the directory's full path; they need not
  // exist.
  std::map<std::string, std::vector<std::string>> ExtraFiles;

  kit::NativeFile OpenForReading(const std::string& path) override;
  kit::NativeFile OpenForReadBack(const std::string& path) override;
  kit::NativeFile CreateAlways(const std::string& path) override;
  kit::ByteCount Size(kit::NativeFile file) override;
  std::size_t Read(kit::NativeFile file, std::span<std::byte> buffer) override;
  void Write(kit::NativeFile file, std::span<const std::byte> bytes) override;
  // The system's own copy while no hook is set, nothing is counted and writes take their own
  // time; otherwise a Read and a Write that may fail.
  std::size_t CopyBlocks(kit::NativeFile source, kit::NativeFile target,
                         std::size_t length) override;
  // The same, the bytes seen on their way.
  std::size_t CopyBlocksSeen(kit::NativeFile source, kit::NativeFile target, std::size_t length,
                             const kit::MoveWatcher& watcher) override;
  bool MovesBetweenFiles(kit::NativeFile source, kit::NativeFile target) const override;
  void WriteBack(kit::NativeFile file) override;
  // A device the test scripts is a device, wherever its files are kept.
  bool HasDevice(kit::NativeFile file) override {
    return DeviceStillWriting || DeviceStartsFlush || Wrapped().HasDevice(file);
  }
  std::optional<bool> StillWriting(kit::NativeFile file, kit::ByteCount offset,
                                   kit::ByteCount length) override;
  void Flush(kit::NativeFile file) override;
  bool StartFlush(kit::NativeFile file) override;
  bool Flushing(kit::NativeFile file) override {
    return DeviceFlushing ? DeviceFlushing() : Wrapped().Flushing(file);
  }
  void FlushEntry(kit::NativeFile file, const std::string& path) override;
  void Close(kit::NativeFile file) override;
  kit::VolumeRoom RoomFor(const std::string& path) override;
  kit::VolumeKind KindOfVolume(const std::string& path) override {
    return ReportedVolumeKind ? *ReportedVolumeKind : Wrapped().KindOfVolume(path);
  }
  kit::FileIdentity IdentityOf(kit::NativeFile file) override;
  std::optional<kit::ByteCount> SizeOf(const std::string& path) override;
  std::size_t FilesToHoldOpen() override {
    return HoldsFiles ? ForwardingFileSystem::FilesToHoldOpen() : 0;
  }

  std::vector<std::string> ListFiles(const std::string& directory) override;
  std::vector<ListedFile> ListFilesWithSizes(const std::string& directory) override;
  std::vector<std::string> ListSubdirectories(const std::string& directory) override;
  std::vector<kit::Drive> Drives() override;

 protected:
  std::string MakeCurrent(const std::string& path) override;

 private:
  // Runs before each file operation; true when a write is to fail after half its bytes.
  bool Before(FileOperation operation, const std::string& path);
  const std::string& PathOf(kit::NativeFile file) const;
  std::size_t ReadPiece(kit::NativeFile file, std::span<std::byte> buffer);
  void WritePiece(kit::NativeFile file, std::span<const std::byte> bytes);
  std::size_t CheckedMove(kit::NativeFile target, std::size_t moved, std::size_t length);
  // Whether moves may go to the system's own copy: nothing then needs to see their pieces.
  bool SystemMoves() const;

  std::map<kit::NativeFile, std::string> paths_;
  // Bytes the moves reported into each output created, to hold them to what the output holds.
  std::map<kit::NativeFile, kit::ByteCount> copiedInto_;
  // How far each file opened to be read back was read.
  std::map<kit::NativeFile, kit::ByteCount> readBackOffsets_;
  bool counting_ = false;
  std::vector<OperationRecord> counted_;
  std::optional<PlannedFault> fault_;
  bool faultRaised_ = false;
  std::size_t bytesOutAtFault_ = 0;
};

// Makes every write past a limit fail, so that a copy that would never end (the output read as
// it grows) fails its test instead of filling the disk.
void CapWrites(FaultyFileSystem& system, int mostWrites = 1000);

// Puts a FaultyFileSystem in place of the application's and returns it.
FaultyFileSystem& InstallFaultyFileSystem();

}  // namespace test
