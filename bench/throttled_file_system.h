#pragma once

#include <chrono>
#include <memory>

#include "kit/files/file_system.h"

namespace bench {

// The system's file access with its reads held to a steady rate, as from a slow medium: every
// read or move returns once the bytes it brought would have come at that rate.
class ThrottledFileSystem : public kit::FileSystem {
 public:
  ThrottledFileSystem(std::unique_ptr<kit::FileSystem> system, double bytesPerSecond);

  kit::NativeFile OpenForReading(const std::string& path) override;
  kit::NativeFile OpenForReadBack(const std::string& path) override;
  kit::NativeFile CreateAlways(const std::string& path) override;
  kit::ByteCount Size(kit::NativeFile file) override;
  std::size_t Read(kit::NativeFile file, std::span<std::byte> buffer) override;
  void Write(kit::NativeFile file, std::span<const std::byte> bytes) override;
  std::size_t CopyBlocks(kit::NativeFile source, kit::NativeFile target,
                         std::size_t length) override;
  std::size_t CopyBlocksSeen(kit::NativeFile source, kit::NativeFile target, std::size_t length,
                             const kit::MoveWatcher& watcher) override;
  bool MovesBetweenFiles(kit::NativeFile source, kit::NativeFile target) const override;
  void WriteBack(kit::NativeFile file) override;
  bool WriteBackWaitsForAll() const override { return system_->WriteBackWaitsForAll(); }
  bool StartFlush(kit::NativeFile file) override { return system_->StartFlush(file); }
  bool Flushing(kit::NativeFile file) override { return system_->Flushing(file); }
  std::optional<bool> StillWriting(kit::NativeFile file, kit::ByteCount offset,
                                   kit::ByteCount length) override {
    return system_->StillWriting(file, offset, length);
  }
  void Flush(kit::NativeFile file) override;
  void FlushEntry(kit::NativeFile file, const std::string& path) override;
  void Close(kit::NativeFile file) override;
  kit::VolumeRoom RoomFor(const std::string& path) override;
  std::optional<kit::FileIdentity> Identify(const std::string& path) override;
  kit::FileIdentity IdentityOf(kit::NativeFile file) override;
  std::vector<std::string> ListFiles(const std::string& directory) override;
  std::vector<std::string> ListSubdirectories(const std::string& directory) override;
  std::string CurrentDirectory() override;
  std::string KnownCurrentDirectory() override;
  std::string FullPathOf(const std::string& name) override;
  std::string HomeDirectory() override;
  std::string ChangeDirectory(const std::string& path) override;
  std::string MakeCurrent(const std::string& path) override;
  std::vector<kit::Drive> Drives() override;
  std::string DriveOf(const std::string& directory) override;
  std::string CurrentDirectoryOfDrive(const std::string& root) override;
  std::string ParentOf(const std::string& directory) override;
  std::string Subdirectory(const std::string& directory, const std::string& name) override;
  std::string_view PathDelimiter() const override;

 private:
  using Clock = std::chrono::steady_clock;
  // Waits until bytes read now would have come at the rate; idle time is not saved up.
  std::size_t Arrived(std::size_t bytes);

  std::unique_ptr<kit::FileSystem> system_;
  double bytesPerSecond_;
  Clock::time_point due_{};
};

}  // namespace bench
