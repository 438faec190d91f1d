#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "byte_count.h"
#include "directory_watch.h"

namespace kit {

// An open file of the operating system, as a plain number; BinaryFile owns it.
using NativeFile = std::intptr_t;

// What makes two paths name the same file: device and inode, or volume and file index.
struct FileIdentity {
  std::uint64_t volume = 0;
  std::uint64_t file = 0;
  bool operator==(const FileIdentity&) const = default;
};

// A place that can hold the user's files: a drive letter's root, or a mounted volume.
struct Drive {
  std::string root;   // "C:\" or "/home"
  std::string label;  // volume label or file system type, for display
};

// What the volume that would hold a new file takes, as far as its system can tell; what it cannot
// tell stays empty, and nothing is refused for it.
struct VolumeRoom {
  // The largest file its file system can hold, where the kind of file system limits it.
  std::optional<ByteCount> largestFile;
  // The space free to the user who runs the program.
  std::optional<ByteCount> freeSpace;
  // The space an existing file of the new file's name holds, which creating the new one frees.
  ByteCount replacedSpace = 0;
  bool operator==(const VolumeRoom&) const = default;
};

// How the volume that holds a file is reached: a device built into the machine, one that the
// user plugs in and takes away (a USB stick, a memory card), or another machine over a network.
// What is written to the last two may not come back as it was: a stick that holds less than it
// says, a tired card, a share whose caches lie.
enum class VolumeKind { Fixed, Removable, Network };

// The largest file of the FAT file systems (FAT12, FAT16, FAT32): their sizes are 32 bits wide.
inline constexpr ByteCount kFatLargestFile = (ByteCount{1} << 32) - 1;

// Sees the bytes of a move on their way from one file to the other.
using MoveWatcher = std::function<void(std::span<const std::byte> bytes)>;

// The services of the operating system that the layer needs. Every failure raises EInOutError.
// One implementation per operating system; tests may wrap it to inject faults.
class FileSystem {
 public:
  virtual ~FileSystem() = default;

  // Opens an existing regular file for reading, sharing reading and writing with others.
  virtual NativeFile OpenForReading(const std::string& path) = 0;
  // Opens an existing regular file, as OpenForReading, so that its reads come from its device
  // and not from what the system keeps of it in memory: a file written, flushed and closed is
  // read back as the device holds it. Its reads need a buffer aligned to kReadBackAlignment and
  // a multiple of it long, and come short only at its end.
  virtual NativeFile OpenForReadBack(const std::string& path) = 0;
  // The sectors of every device in use are no larger.
  static constexpr std::size_t kReadBackAlignment = 4096;
  // Creates a file, or empties an existing one, for reading and writing, with normal attributes.
  virtual NativeFile CreateAlways(const std::string& path) = 0;
  virtual ByteCount Size(NativeFile file) = 0;
  // Opens a file, reads its first bytes into the buffer as Read does, and closes it: a look at
  // what kind of file it is, apart from any copy.
  virtual std::size_t ReadStart(const std::string& path, std::span<std::byte> buffer);
  // The size of the regular file that a path names (links followed), looked up without opening
  // it; nothing where there is none, or it is not a regular file.
  virtual std::optional<ByteCount> SizeOf(const std::string& path) = 0;
  // How many files opened for reading a run may hold open at once, beside what the program
  // holds otherwise; none where each is closed before the next is opened.
  virtual std::size_t FilesToHoldOpen() { return 0; }
  // Fills the buffer; returns fewer bytes only at the end of the file.
  virtual std::size_t Read(NativeFile file, std::span<std::byte> buffer) = 0;
  // Writes every byte or raises.
  virtual void Write(NativeFile file, std::span<const std::byte> bytes) = 0;
  // Reads up to a length from one file as Read does and appends it to another as Write does;
  // returns the bytes moved. A system may do it in one step; the others go through a buffer.
  // A failure of the target raises EWriteError, one of the source EInOutError.
  virtual std::size_t CopyBlocks(NativeFile source, NativeFile target, std::size_t length);
  // The same through a buffer of ours, whose bytes the watcher sees as they pass.
  virtual std::size_t CopyBlocksSeen(NativeFile source, NativeFile target, std::size_t length,
                                     const MoveWatcher& watcher);
  // Whether CopyBlocks between these files is made by the system without a buffer of ours.
  virtual bool MovesBetweenFiles(NativeFile /*source*/, NativeFile /*target*/) const {
    return false;
  }
  // Waits until what the device was already writing of a file is on it, and has it start on
  // what was written since: what the system holds unwritten stays within about twice what was
  // written between two calls. A write to the device that failed, whenever it was made, raises
  // here, and the system may tell of it only once. A file system of no device waits for nothing.
  virtual void WriteBack(NativeFile file);
  // Whether the volume that holds a file has a device under it to write to: not one kept in
  // memory alone (tmpfs, ramfs), whose bytes are where they go once written.
  virtual bool HasDevice(NativeFile /*file*/) { return true; }
  // Whether WriteBack waits until all that was written is on the device: the system has no way
  // to start the device on it and wait only for what was started before.
  virtual bool WriteBackWaitsForAll() const { return false; }
  // Whether the device is still writing any of so many bytes of a file from an offset, told
  // without waiting; nothing where the system cannot tell.
  virtual std::optional<bool> StillWriting(NativeFile /*file*/, ByteCount /*offset*/,
                                           ByteCount /*length*/) {
    return std::nullopt;
  }
  // Returns once the bytes and the size of a file are on the device.
  virtual void Flush(NativeFile file);
  // Starts what Flush does without waiting for it, where the system can; false where it cannot.
  virtual bool StartFlush(NativeFile /*file*/) { return false; }
  // Whether the flush that StartFlush started still goes on; one that failed raises, as Flush.
  virtual bool Flushing(NativeFile /*file*/) { return false; }
  // Returns once the directory entry of a file just created is on the device; the file is open.
  virtual void FlushEntry(NativeFile file, const std::string& path);
  virtual void Close(NativeFile file) = 0;
  // What the volume of the directory a file would be created in takes, for a file of that path;
  // never raises: a volume the system cannot tell of is one whose room is unknown.
  virtual VolumeRoom RoomFor(const std::string& path) = 0;
  // The kind of volume that the directory a file would be created in is on, for a file of that
  // path; never raises: a volume the system cannot tell of is taken as fixed.
  virtual VolumeKind KindOfVolume(const std::string& /*path*/) { return VolumeKind::Fixed; }
  // The identity of the file a path names (links followed), or nothing when there is none.
  virtual std::optional<FileIdentity> Identify(const std::string& path) = 0;
  // The identity of an open file.
  virtual FileIdentity IdentityOf(NativeFile file) = 0;
  // Whether a path still names an open file, not one put in its place or nothing; a system may
  // keep the size that the same look found, for the file's next Size.
  virtual bool StillNames(const std::string& path, NativeFile file) {
    return Identify(path) == IdentityOf(file);
  }

  // Names of the visible regular files (or links to them) of a directory, unsorted.
  virtual std::vector<std::string> ListFiles(const std::string& directory) = 0;
  // The same with each file's size where the listing finds it; none for a link (the file it
  // reaches may change without its directory's knowing) or where the system tells none with the
  // names: such a size is looked up by the file's path.
  struct ListedFile {
    std::string name;
    std::optional<ByteCount> size;
  };
  virtual std::vector<ListedFile> ListFilesWithSizes(const std::string& directory);
  // A watch of a directory's files, where the system keeps one that tells of every change before
  // the call that made it returns; none elsewhere.
  virtual std::unique_ptr<DirectoryWatch> WatchDirectory(const std::string& directory);
  // Names of the visible subdirectories of a directory, unsorted.
  virtual std::vector<std::string> ListSubdirectories(const std::string& directory) = 0;

  // The process's current directory, as the system reports it.
  virtual std::string CurrentDirectory() = 0;
  // The path of the process's current directory as the system knows it, even when the directory
  // is gone; empty when the system knows no path for it.
  virtual std::string KnownCurrentDirectory() = 0;
  // The full path of a name given relative to the current directory, with "." and ".." taken
  // away by the name alone; nothing is looked up.
  virtual std::string FullPathOf(const std::string& name) = 0;
  // The full path of a path written in a file of a directory (a checksum list's line): one with a
  // root of its own as it is, any other from that directory, with "." and ".." taken away by the
  // name alone; nothing is looked up.
  virtual std::string PathFrom(const std::string& directory, const std::string& written) = 0;
  // Whether a name holds a separator of folders, as a path does.
  virtual bool HasFolder(std::string_view name) const = 0;
  // The user's home directory, or empty when there is none.
  virtual std::string HomeDirectory() = 0;
  // Makes a directory current and returns its full path as the system reports it; it becomes
  // the current directory of its drive. A file system that stands in front of another passes the
  // whole change on, so that the one behind keeps the drive's directory and nobody else does.
  virtual std::string ChangeDirectory(const std::string& path);
  virtual std::vector<Drive> Drives() = 0;
  // The root of the drive that holds a directory.
  virtual std::string DriveOf(const std::string& directory) = 0;
  // The directory last made current on a drive in this run, or the drive's root.
  virtual std::string CurrentDirectoryOfDrive(const std::string& root);
  // The full path of a directory's parent, or the directory itself at a root.
  virtual std::string ParentOf(const std::string& directory) = 0;
  // Appends a name to a directory's full path: the path of a subdirectory or file in it.
  virtual std::string Subdirectory(const std::string& directory, const std::string& name) = 0;
  // The separator between a directory and a file name.
  virtual std::string_view PathDelimiter() const = 0;

 protected:
  // Makes a directory the process's current one and returns its full path as the system
  // reports it.
  virtual std::string MakeCurrent(const std::string& path) = 0;
  // The directory last made current on a drive in this run, if any: the one store of them.
  std::optional<std::string> VisitedDirectoryOf(const std::string& root) const;

 private:
  std::size_t CopyThroughBuffer(NativeFile source, NativeFile target, std::size_t length,
                                const MoveWatcher& watcher);

  std::map<std::string, std::string> lastDirectoryOfDrive_;
  // Kept from one move to the next, so that a copy allocates once.
  std::vector<std::byte> moveBuffer_;
};

// The file system of the operating system the program was built for.
std::unique_ptr<FileSystem> CreateSystemFileSystem();

}  // namespace kit
