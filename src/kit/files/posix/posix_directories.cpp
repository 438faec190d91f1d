// The directory and volume services of PosixFileSystem.
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <memory>
#include <optional>
#include <sstream>

#include "mount_table.h"
#include "posix_failure.h"
#include "posix_file_system.h"
#include "posix_path.h"
#include "posix_user.h"

namespace kit::posix {

namespace {

struct DirectoryCloser {
  void operator()(DIR* directory) const { ::closedir(directory); }
};
using DirectoryHandle = std::unique_ptr<DIR, DirectoryCloser>;

enum class EntryKind { File, Directory, Other };

EntryKind KindOf(DIR* directory, const dirent& entry) {
  if (entry.d_type == DT_REG) return EntryKind::File;
  if (entry.d_type == DT_DIR) return EntryKind::Directory;
  if (entry.d_type != DT_LNK && entry.d_type != DT_UNKNOWN) return EntryKind::Other;
  struct stat status {};
  if (::fstatat(::dirfd(directory), entry.d_name, &status, 0) != 0) return EntryKind::Other;
  if (S_ISREG(status.st_mode)) return EntryKind::File;
  return S_ISDIR(status.st_mode) ? EntryKind::Directory : EntryKind::Other;
}

// The visible names of one kind in a directory; names that begin with "." are hidden.
std::vector<std::string> VisibleNames(const std::string& path, EntryKind wanted) {
  DirectoryHandle directory(::opendir(path.c_str()));
  if (!directory) RaiseLastError();
  std::vector<std::string> names;
  errno = 0;
  while (const dirent* entry = ::readdir(directory.get())) {
    if (entry->d_name[0] != '.' && KindOf(directory.get(), *entry) == wanted) {
      names.emplace_back(entry->d_name);
    }
    errno = 0;
  }
  if (errno != 0) RaiseLastError();
  return names;
}

// The visible regular files of a directory with their sizes: a link's is left to be looked up,
// and so is one whose path is too long to reach it by, as its opening would fail.
std::vector<FileSystem::ListedFile> VisibleFilesWithSizes(const std::string& path) {
  DirectoryHandle directory(::opendir(path.c_str()));
  if (!directory) RaiseLastError();
  std::vector<FileSystem::ListedFile> files;
  errno = 0;
  while (const dirent* entry = ::readdir(directory.get())) {
    if (entry->d_name[0] == '.' || KindOf(directory.get(), *entry) != EntryKind::File) {
      errno = 0;
      continue;
    }
    std::optional<ByteCount> size;
    struct stat status {};
    const bool reachable = path.size() + 1 + std::strlen(entry->d_name) < PATH_MAX;
    if (reachable && entry->d_type != DT_LNK &&
        ::fstatat(::dirfd(directory.get()), entry->d_name, &status, AT_SYMLINK_NOFOLLOW) == 0 &&
        S_ISREG(status.st_mode)) {
      size = static_cast<ByteCount>(status.st_size);
    }
    files.push_back({entry->d_name, size});
    errno = 0;
  }
  if (errno != 0) RaiseLastError();
  return files;
}

std::string MountInfo() {
  std::ifstream file("/proc/self/mountinfo");
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

// Whether the kernel marks a block device removable: a whole disk says so itself, a partition
// through the disk that holds it.
bool IsRemovableDevice(unsigned major, unsigned minor) {
  const std::string device =
      "/sys/dev/block/" + std::to_string(major) + ":" + std::to_string(minor);
  for (const char* flag : {"/removable", "/../removable"}) {
    std::ifstream file(device + flag);
    char value = 0;
    if (file >> value) return value == '1';
  }
  return false;
}

// The bytes of a count of blocks, or the most a count of bytes holds when they pass it.
ByteCount BytesOfBlocks(std::uint64_t blocks, std::uint64_t blockSize) {
  constexpr auto kMost = static_cast<std::uint64_t>(std::numeric_limits<ByteCount>::max());
  if (blockSize != 0 && blocks > kMost / blockSize) return std::numeric_limits<ByteCount>::max();
  return static_cast<ByteCount>(blocks * blockSize);
}

// The space of a volume free to this user: root may fill the blocks kept for it too. A volume
// that counts no blocks at all (FUSE ones that keep no count) tells nothing.
std::optional<ByteCount> FreeSpaceOf(const std::string& place) {
  struct statvfs volume {};
  if (::statvfs(place.c_str(), &volume) != 0 || volume.f_blocks == 0) return std::nullopt;
  const std::uint64_t blocks = ::geteuid() == 0 ? volume.f_bfree : volume.f_bavail;
  return BytesOfBlocks(blocks, volume.f_frsize != 0 ? volume.f_frsize : volume.f_bsize);
}

}  // namespace

std::vector<std::string> PosixFileSystem::ListFiles(const std::string& directory) {
  return VisibleNames(directory, EntryKind::File);
}

std::vector<FileSystem::ListedFile> PosixFileSystem::ListFilesWithSizes(
    const std::string& directory) {
  return VisibleFilesWithSizes(directory);
}

std::vector<std::string> PosixFileSystem::ListSubdirectories(const std::string& directory) {
  return VisibleNames(directory, EntryKind::Directory);
}

std::string PosixFileSystem::CurrentDirectory() {
  std::unique_ptr<char, decltype(&std::free)> path(::getcwd(nullptr, 0), &std::free);
  if (!path) RaiseLastError();
  return path.get();
}

// The kernel keeps the path of a current directory that was removed, marked as deleted.
std::string PosixFileSystem::KnownCurrentDirectory() {
  std::error_code error;
  if (std::string path = std::filesystem::current_path(error).string(); !error) return path;
  std::string path = std::filesystem::read_symlink("/proc/self/cwd", error).string();
  constexpr std::string_view kDeleted = " (deleted)";
  if (error || !path.starts_with('/')) return "";
  if (path.ends_with(kDeleted)) path.resize(path.size() - kDeleted.size());
  return path;
}

std::string PosixFileSystem::FullPathOf(const std::string& name) {
  return PathFrom(CurrentDirectory(), name);
}

std::string PosixFileSystem::PathFrom(const std::string& directory, const std::string& written) {
  std::string full = written.starts_with('/') ? written : directory + "/" + written;
  full = std::filesystem::path(full).lexically_normal().string();
  if (full.size() > 1 && full.ends_with('/')) full.pop_back();
  return full;
}

bool PosixFileSystem::HasFolder(std::string_view name) const {
  return name.find('/') != std::string_view::npos;
}

std::string PosixFileSystem::MakeCurrent(const std::string& path) {
  if (::chdir(path.c_str()) != 0) RaiseLastError();
  return CurrentDirectory();
}

std::vector<Drive> PosixFileSystem::Drives() {
  std::vector<Drive> volumes = VolumesFromMountInfo(MountInfo(), CurrentUser());
  if (volumes.empty()) volumes.push_back({"/", ""});
  return volumes;
}

std::string PosixFileSystem::DriveOf(const std::string& directory) {
  return VolumeOf(MountsFromMountInfo(MountInfo()), directory);
}

// An existing file of the name is emptied in place, on its own volume (a link's target may be on
// another). Anything but a regular file there (a device, a pipe) takes bytes that no volume counts.
VolumeRoom PosixFileSystem::RoomFor(const std::string& path) {
  VolumeRoom room;
  struct stat existing {};
  const bool exists = ::stat(path.c_str(), &existing) == 0;
  if (exists && !S_ISREG(existing.st_mode)) return room;
  const std::string place = exists ? path : DirectoryOf(path);
  struct stat status = existing;
  if (!exists && ::stat(place.c_str(), &status) != 0) return room;
  if (exists)
    room.replacedSpace = BytesOfBlocks(static_cast<std::uint64_t>(existing.st_blocks), 512);
  room.largestFile = LargestFileOfDevice(MountInfo(), major(status.st_dev), minor(status.st_dev));
  room.freeSpace = FreeSpaceOf(place);
  return room;
}

VolumeKind PosixFileSystem::KindOfVolume(const std::string& path) {
  const std::string place = DirectoryOf(path);
  struct stat status {};
  if (::stat(place.c_str(), &status) != 0) return VolumeKind::Fixed;
  const unsigned deviceMajor = major(status.st_dev), deviceMinor = minor(status.st_dev);
  return KindOfDevice(MountInfo(), deviceMajor, deviceMinor, place,
                      IsRemovableDevice(deviceMajor, deviceMinor));
}

std::string PosixFileSystem::ParentOf(const std::string& directory) {
  const std::size_t slash = directory.find_last_of('/');
  if (slash == std::string::npos || slash == 0) return "/";
  return directory.substr(0, slash);
}

std::string PosixFileSystem::Subdirectory(const std::string& directory, const std::string& name) {
  return directory == "/" ? "/" + name : directory + "/" + name;
}

}  // namespace kit::posix
