/*
 * Puts a layer in front of a FileSystem while keeping its interface, so that callers need not know
 * which of the two they hold. Each override declared here is what a derived class gets for a call
 * that it leaves alone, and Wrapped() is how a derived class reaches the owned system for the
 * calls that it changes. Layers can be stacked, since the owned system may itself be a forwarding
 * one.
 */
#pragma once

#include <memory>

#include "file_system.h"

namespace kit {

// Passes every call on to a file system that it owns. A file system that stands in front of
// another to change a few of its calls (to slow them down, or to make them fail) derives from it
// and overrides only those.
class ForwardingFileSystem : public FileSystem {
 public:
  // Takes over the system, which then lives as long as this object. It must not be null: Wrapped()
  // dereferences it without a check.
  explicit ForwardingFileSystem(std::unique_ptr<FileSystem> system);

  // Handles come from the wrapped system and go back to it in the calls below, so a derived class
  // that opens files of its own has to override the calls that take a handle as well.
  NativeFile OpenForReading(const std::string& path) override;
  NativeFile OpenForReadBack(const std::string& path) override;
  NativeFile CreateAlways(const std::string& path) override;
  ByteCount Size(NativeFile file) override;
  std::size_t ReadStart(const std::string& path, std::span<std::byte> buffer) override;
  std::optional<ByteCount> SizeOf(const std::string& path) override;
  std::size_t FilesToHoldOpen() override;
  bool StillNames(const std::string& path, NativeFile file) override;
  std::size_t Read(NativeFile file, std::span<std::byte> buffer) override;
  void Write(NativeFile file, std::span<const std::byte> bytes) override;
  // An override of CopyBlocks does not reach CopyBlocksSeen: a call that the wrapped system makes
  // to itself stays there and never comes back through this object. To change both, override both.
  std::size_t CopyBlocks(NativeFile source, NativeFile target, std::size_t length) override;
  std::size_t CopyBlocksSeen(NativeFile source, NativeFile target, std::size_t length,
                             const MoveWatcher& watcher) override;
  bool MovesBetweenFiles(NativeFile source, NativeFile target) const override;
  void WriteBack(NativeFile file) override;
  bool HasDevice(NativeFile file) override;
  bool WriteBackWaitsForAll() const override;
  // Has three answers: testing the optional alone tells whether there is an answer, not whether
  // the file is still being written.
  std::optional<bool> StillWriting(NativeFile file, ByteCount offset, ByteCount length) override;
  void Flush(NativeFile file) override;
  bool StartFlush(NativeFile file) override;
  bool Flushing(NativeFile file) override;
  void FlushEntry(NativeFile file, const std::string& path) override;
  void Close(NativeFile file) override;
  VolumeRoom RoomFor(const std::string& path) override;
  VolumeKind KindOfVolume(const std::string& path) override;
  std::optional<FileIdentity> Identify(const std::string& path) override;
  FileIdentity IdentityOf(NativeFile file) override;

  std::vector<std::string> ListFiles(const std::string& directory) override;
  std::vector<ListedFile> ListFilesWithSizes(const std::string& directory) override;
  std::unique_ptr<DirectoryWatch> WatchDirectory(const std::string& directory) override;
  std::vector<std::string> ListSubdirectories(const std::string& directory) override;
  std::string CurrentDirectory() override;
  std::string KnownCurrentDirectory() override;
  std::string FullPathOf(const std::string& name) override;
  std::string PathFrom(const std::string& directory, const std::string& written) override;
  bool HasFolder(std::string_view name) const override;
  std::string HomeDirectory() override;
  // The whole change goes to MakeCurrent, so that the wrapped system alone keeps the directory
  // of each drive.
  std::string ChangeDirectory(const std::string& path) override;
  std::vector<Drive> Drives() override;
  std::string DriveOf(const std::string& directory) override;
  std::string CurrentDirectoryOfDrive(const std::string& root) override;
  std::string ParentOf(const std::string& directory) override;
  std::string Subdirectory(const std::string& directory, const std::string& name) override;
  std::string_view PathDelimiter() const override;

 protected:
  std::string MakeCurrent(const std::string& path) override;
  FileSystem& Wrapped() { return *system_; }
  // The const calls need this overload. A const unique_ptr still gives a mutable object, so
  // returning a const reference is what keeps them from changing the wrapped system.
  const FileSystem& Wrapped() const { return *system_; }

 private:
  // Being a unique_ptr, it also keeps the class from being copied.
  std::unique_ptr<FileSystem> system_;
};

}  // namespace kit
