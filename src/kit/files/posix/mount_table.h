#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "kit/files/file_system.h"

namespace kit::posix {

// Whose drives are listed: the desktop mounts a user's removable media under
// /run/media/<name>, and the home is a drive when it is a volume of its own.
struct MountUser {
  std::string name;
  std::string home;
};

// Every mount of the text of /proc/self/mountinfo, as a drive labelled by its file system type,
// in the order mounted; where several share a mount point, only the last one, which hides the
// others.
std::vector<Drive> MountsFromMountInfo(std::string_view mountInfo);

// The mounts that a user would call drives, as the desktop's file managers show them, in the
// order mounted (the drive list sorts them): the root, the home's volume, what is mounted under
// /media, /run/media/<name>, /mnt or the home, and network and removable volumes outside the
// system's own trees; never pseudo file systems, read-only images or overlays.
std::vector<Drive> VolumesFromMountInfo(std::string_view mountInfo, const MountUser& user);

// The mount point among the volumes that holds a directory: the longest that is a whole-component
// prefix of it.
std::string VolumeOf(const std::vector<Drive>& volumes, const std::string& directory);

// The largest file of the file system that a device (its major and minor numbers, as stat gives
// them) is mounted with, where the mount table names a kind that limits it: FAT, whether the
// kernel's driver or a FUSE one mounted it. Nothing for any other kind, or a device not listed.
std::optional<ByteCount> LargestFileOfDevice(std::string_view mountInfo, unsigned major,
                                             unsigned minor);

// The kind of volume that a device (its major and minor numbers, as stat gives them) is mounted
// as: a network file system by its type (NFS, SMB, SSHFS and the other FUSE file systems of
// other machines); removable where it is mounted where desktops mount what is plugged in (/media,
// /run/media), or where the kernel says its device is (deviceRemovable); else fixed. Where the
// device is mounted in several places, the path that the file would be created at tells which.
VolumeKind KindOfDevice(std::string_view mountInfo, unsigned major, unsigned minor,
                        const std::string& path, bool deviceRemovable);

}  // namespace kit::posix
