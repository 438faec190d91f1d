#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "kit/file_system.h"

namespace test {

enum class FileOperation {
  OpenForReading,
  CreateAlways,
  Size,
  Read,
  Write,
  Close,
  ChangeDirectory
};

// Passes every call to the system's file system, after a hook that may raise to inject a fault,
// and keeps count of the files that are open.
class FaultyFileSystem : public kit::FileSystem {
 public:
  explicit FaultyFileSystem(std::unique_ptr<kit::FileSystem> system);

  // Called before each file operation with the path of the file it concerns; may raise.
  std::function<void(FileOperation, const std::string& path)> BeforeOperation;
  int OpenFiles() const { return static_cast<int>(paths_.size()); }
  // Drives listed after the system's, for example one whose root does not exist.
  std::vector<kit::Drive> ExtraDrives;

  kit::NativeFile OpenForReading(const std::string& path) override;
  kit::NativeFile CreateAlways(const std::string& path) override;
  kit::ByteCount Size(kit::NativeFile file) override;
  std::size_t Read(kit::NativeFile file, std::span<std::byte> buffer) override;
  void Write(kit::NativeFile file, std::span<const std::byte> bytes) override;
  void Close(kit::NativeFile file) override;
  std::optional<kit::FileIdentity> Identify(const std::string& path) override;

  std::vector<std::string> ListFiles(const std::string& directory) override;
  std::vector<std::string> ListSubdirectories(const std::string& directory) override;
  std::string CurrentDirectory() override;
  std::string ChangeDirectory(const std::string& path) override;
  std::vector<kit::Drive> Drives() override;
  std::string DriveOf(const std::string& directory) override;
  std::string CurrentDirectoryOfDrive(const std::string& root) override;
  std::string ParentOf(const std::string& directory) override;
  std::string Subdirectory(const std::string& directory, const std::string& name) override;
  std::string_view PathDelimiter() const override;

 private:
  void Before(FileOperation operation, const std::string& path);
  const std::string& PathOf(kit::NativeFile file) const;

  std::unique_ptr<kit::FileSystem> system_;
  std::map<kit::NativeFile, std::string> paths_;
};

// Puts a FaultyFileSystem in place of the application's and returns it.
FaultyFileSystem& InstallFaultyFileSystem();

}  // namespace test
