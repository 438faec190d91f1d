#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "../file_system.h"

namespace kit::posix {

// Files, directories and mounted volumes through the POSIX interface. A "drive" is a mounted
// volume, and the current directory of a drive is the last one made current on it in this run.
class PosixFileSystem : public FileSystem {
 public:
  NativeFile OpenForReading(const std::string& path) override;
  NativeFile CreateAlways(const std::string& path) override;
  ByteCount Size(NativeFile file) override;
  std::size_t Read(NativeFile file, std::span<std::byte> buffer) override;
  void Write(NativeFile file, std::span<const std::byte> bytes) override;
  std::size_t CopyBlock(NativeFile source, NativeFile target, std::span<std::byte> buffer) override;
  void Close(NativeFile file) override;
  std::optional<FileIdentity> Identify(const std::string& path) override;
  FileIdentity IdentityOf(NativeFile file) override;

  std::vector<std::string> ListFiles(const std::string& directory) override;
  std::vector<std::string> ListSubdirectories(const std::string& directory) override;

  std::string CurrentDirectory() override;
  std::string ChangeDirectory(const std::string& path) override;
  std::vector<Drive> Drives() override;
  std::string DriveOf(const std::string& directory) override;
  std::string CurrentDirectoryOfDrive(const std::string& root) override;
  std::string ParentOf(const std::string& directory) override;
  std::string Subdirectory(const std::string& directory, const std::string& name) override;
  std::string_view PathDelimiter() const override { return "/"; }

 private:
  std::map<std::string, std::string> lastDirectoryOfDrive_;
  NativeFile Opened(int descriptor, bool deviceAllowed);
  bool KernelCanCopy(NativeFile source, NativeFile target) const;

  // The file system of each open regular file, by descriptor, so that a copy looks nothing up.
  std::vector<std::optional<std::uint64_t>> fileSystemOf_;
  // Set once the kernel has refused to copy between files in one step.
  bool kernelRefusesCopy_ = false;
};

}  // namespace kit::posix
