#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

#include "kit/files/file_system.h"

namespace kit::windows {

// Files, directories and drives through the wide-character Win32 API. Paths are UTF-8 here and
// UTF-16 there; long paths are used whole.
class WindowsFileSystem : public FileSystem {
 public:
  NativeFile OpenForReading(const std::string& path) override;
  NativeFile OpenForReadBack(const std::string& path) override;
  NativeFile CreateAlways(const std::string& path) override;
  ByteCount Size(NativeFile file) override;
  std::optional<ByteCount> SizeOf(const std::string& path) override;
  // None: a file open for reading here may not be removed or renamed by others, and a run would
  // hold the whole selection so; each source is opened again for its copy.
  std::size_t Read(NativeFile file, std::span<std::byte> buffer) override;
  void Write(NativeFile file, std::span<const std::byte> bytes) override;
  void WriteBack(NativeFile file) override;
  bool WriteBackWaitsForAll() const override { return true; }
  void Flush(NativeFile file) override;
  void FlushEntry(NativeFile file, const std::string& path) override;
  void Close(NativeFile file) override;
  VolumeRoom RoomFor(const std::string& path) override;
  VolumeKind KindOfVolume(const std::string& path) override;
  std::optional<FileIdentity> Identify(const std::string& path) override;
  FileIdentity IdentityOf(NativeFile file) override;

  std::vector<std::string> ListFiles(const std::string& directory) override;
  std::vector<std::string> ListSubdirectories(const std::string& directory) override;

  std::string CurrentDirectory() override;
  std::string KnownCurrentDirectory() override;
  // As the system completes a name: drive-relative and share names included.
  std::string FullPathOf(const std::string& name) override;
  std::string PathFrom(const std::string& directory, const std::string& written) override;
  bool HasFolder(std::string_view name) const override;
  std::string HomeDirectory() override;
  std::vector<Drive> Drives() override;
  std::string DriveOf(const std::string& directory) override;
  // A drive letter's current directory is the system's own, and a drive that is not ready
  // raises; any other root is left to the layer.
  std::string CurrentDirectoryOfDrive(const std::string& root) override;
  std::string ParentOf(const std::string& directory) override;
  std::string Subdirectory(const std::string& directory, const std::string& name) override;
  std::string_view PathDelimiter() const override { return "\\"; }

 protected:
  std::string MakeCurrent(const std::string& path) override;
};

}  // namespace kit::windows
