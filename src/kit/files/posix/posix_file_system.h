#pragma once

#include <sys/types.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "flush_ring.h"
#include "kit/files/file_system.h"

namespace kit::posix {

// Files, directories and mounted volumes through the POSIX interface. A "drive" is a mounted
// volume.
class PosixFileSystem : public FileSystem {
 public:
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
  std::size_t CopyBlocks(NativeFile source, NativeFile target, std::size_t length) override;
  bool MovesBetweenFiles(NativeFile source, NativeFile target) const override {
    return KernelCanCopy(source, target);
  }
  void WriteBack(NativeFile file) override;
  bool HasDevice(NativeFile file) override;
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
  std::vector<Drive> Drives() override;
  std::string DriveOf(const std::string& directory) override;
  std::string ParentOf(const std::string& directory) override;
  std::string Subdirectory(const std::string& directory, const std::string& name) override;
  std::string_view PathDelimiter() const override { return "/"; }

 protected:
  std::string MakeCurrent(const std::string& path) override;
  // The kernel's calls that move bytes, as they are; tests make them fall short or refuse.
  virtual ssize_t SystemRead(int descriptor, void* buffer, std::size_t length);
  virtual ssize_t SystemWrite(int descriptor, const void* bytes, std::size_t length);
  virtual ssize_t SystemCopy(int source, int target, std::size_t length);
  // The kernel's calls that put a file on its device, each asked again when a signal cut it
  // short: the writeback of what was written (waiting for what was already being written), the
  // file's data and size, a directory, and the whole file system that holds a file.
  enum class Sync { WriteBack, FileData, Directory, FileSystem };
  virtual int SystemSync(int descriptor, Sync what);

 private:
  // What opening a regular file learnt of it, so that the first size and every identity and
  // copy look nothing up again; and how far it has been read.
  struct OpenFile {
    FileIdentity identity;
    // A size just taken, at opening or by a look at the file's path, that the next Size gives.
    std::optional<ByteCount> freshSize;
    // The size it last had when asked, and the bytes read from it so far.
    ByteCount knownSize = 0;
    ByteCount position = 0;
    // The last read or copy from it came short at its end: the next one is at the end too.
    bool atEnd = false;
    // The flush under way without waiting, if any.
    std::unique_ptr<FlushRing> flush;
  };
  const OpenFile* OpenFileOf(NativeFile file) const;
  OpenFile* OpenFileOf(NativeFile file);
  // Counts bytes read from a file; true when a read of them came short of what was asked where
  // the file ends, so that asking again would only find that end.
  bool ReachedEnd(NativeFile file, std::size_t count, std::size_t asked);
  // Whether the last read or copy from a file found its end; asking tells it once.
  bool TakeEnd(NativeFile file);

  NativeFile Opened(int descriptor, bool deviceAllowed);
  bool KernelCanCopy(NativeFile source, NativeFile target) const;
  bool CopyInKernel(NativeFile source, NativeFile target, std::size_t length, std::size_t& copied);

  // By descriptor; nothing for a device.
  std::vector<std::optional<OpenFile>> openFiles_;
  // Set once the kernel has refused to copy between files in one step.
  bool kernelRefusesCopy_ = false;
  // The most files the program asks to have open at once, and whether it has asked.
  static constexpr std::size_t kMostOpenFiles = 1 << 16;
  bool openLimitRaised_ = false;
};

}  // namespace kit::posix
