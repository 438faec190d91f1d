/*
 * Works out from the text of Linux's mountinfo which mounts to show as drives, which volume holds
 * a directory, and what a device number says about the kind of volume and its largest file. The
 * text comes in as an argument and nothing here asks the system. ParseMounts turns it into a list
 * of mounts, anew on each call; IsDrive then chooses among them by type and place, while the two
 * device queries match on the device number. VolumeOf needs no text, only a list of volumes.
 */
#include "mount_table.h"
#include <algorithm>
#include <array>
#include <sstream>

namespace kit::posix {

namespace {

struct Mount {
  std::string point;
  std::string type;
  // Empty where the line ends after the type.
  std::string source;
  std::string device;  // "major:minor"
};

// IsDrive rules these out before any other test, so that not even one mounted in the user's home
// becomes a drive.
constexpr std::array<std::string_view, 23> kPseudoTypes = {
    "proc",     "sysfs",      "cgroup",    "cgroup2",         "devpts",      "devtmpfs",
    "mqueue",   "debugfs",    "tracefs",   "securityfs",      "pstore",      "bpf",
    "configfs", "fusectl",    "hugetlbfs", "autofs",          "binfmt_misc", "efivarfs",
    "nsfs",     "rpc_pipefs", "selinuxfs", "fuse.gvfsd-fuse", "fuse.portal"};

// Read-only images and the layers of containers: snaps, live systems, container roots.
constexpr std::array<std::string_view, 7> kImageTypes = {
    "squashfs", "erofs", "cramfs", "overlay", "aufs", "fuse-overlayfs", "fuse.squashfuse"};

// Disc formats: removable media, or images when they come from a file through a loop device.
constexpr std::array<std::string_view, 2> kDiscTypes = {"iso9660", "udf"};

// File systems of other machines and of media that come and go, shown wherever they are mounted.
constexpr std::array<std::string_view, 16> kNetworkAndRemovableTypes = {
    "nfs",   "nfs4", "cifs",  "smb3",  "smbfs", "9p",    "fuse.sshfs", "fuse.rclone",
    "davfs", "vfat", "msdos", "exfat", "ntfs",  "ntfs3", "fuseblk",    "hfsplus"};

// File systems of other machines.
constexpr std::array<std::string_view, 16> kNetworkTypes = {
    "nfs",         "nfs4",           "cifs",           "smb3",        "smbfs",       "ncpfs",
    "afs",         "ceph",           "davfs",          "fuse.sshfs",  "fuse.rclone", "fuse.s3fs",
    "fuse.davfs2", "fuse.curlftpfs", "fuse.glusterfs", "fuse.gcsfuse"};

// FAT12, FAT16 and FAT32, by the kernel's drivers and by FUSE's.
constexpr std::array<std::string_view, 5> kFatTypes = {"vfat", "msdos", "umsdos", "fat",
                                                       "fuse.fusefat"};

// Looked at only after the user's places, so a mount in the user's folder below /run/media is a
// drive although /run is listed here.
constexpr std::array<std::string_view, 7> kSystemTrees = {"/boot", "/var", "/snap", "/sys",
                                                          "/proc", "/dev", "/run"};

// Compares whole names, so a type served by FUSE has to be listed with its prefix, as "fuse.sshfs"
// is.
template <std::size_t size>
bool OneOf(const std::array<std::string_view, size>& names, std::string_view name) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

// A path is below itself. The character after the root must be a slash, so "/mnt/usb" is below
// "/mnt" but "/mntx" is not. "/" is answered first because its slash is already part of the root.
// Any other root has to come without a slash at its end.
bool IsBelow(std::string_view path, std::string_view root) {
  if (root == "/") return true;
  return path.substr(0, root.size()) == root &&
         (path.size() == root.size() || path[root.size()] == '/');
}

// Mount points escape blanks, tabs, new lines and backslashes as three octal digits.
std::string Unescaped(std::string_view field) {
  std::string text;
  for (std::size_t index = 0; index < field.size(); ++index) {
    // A backslash without three octal digits after it is kept as it stands.
    if (field[index] == '\\' && index + 3 < field.size()) {
      const std::string_view digits = field.substr(index + 1, 3);
      if (std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '7'; })) {
        // For "\040" this is 0 * 64 + 4 * 8 + 0 = 32, a blank.
        text +=
            static_cast<char>((digits[0] - '0') * 64 + (digits[1] - '0') * 8 + (digits[2] - '0'));
        // Skips the digits; the loop's own step skips the backslash.
        index += 3;
        continue;
      }
    }
    text += field[index];
  }
  return text;
}

// The fields of a line: id, parent, device, root, mount point, options, optional fields, "-",
// type, source, super options.
std::vector<Mount> ParseMounts(std::string_view mountInfo) {
  std::vector<Mount> mounts;
  std::istringstream lines{std::string(mountInfo)};
  std::string line;
  while (std::getline(lines, line)) {
    std::istringstream fields(line);
    std::vector<std::string> words;
    for (std::string word; fields >> word;) words.push_back(word);
    // The number of optional fields varies, so the type and source can only be found by counting
    // from the separator.
    const auto separator = std::find(words.begin(), words.end(), "-");
    // A line too short to have a mount point, or without a type after the separator, is passed
    // over and the rest is still read.
    if (words.size() < 5 || separator == words.end() || separator + 1 == words.end()) continue;
    Mount mount{Unescaped(words[4]), *(separator + 1), "", words[2]};
    if (separator + 2 != words.end()) mount.source = Unescaped(*(separator + 2));
    // A later mount on the same point hides the earlier one, so only the last is kept, and at its
    // later place in the order.
    std::erase_if(mounts, [&](const Mount& earlier) { return earlier.point == mount.point; });
    mounts.push_back(std::move(mount));
  }
  return mounts;
}

// A disc format is an image only when it comes from a loop device: iso9660 from /dev/loop0 is one,
// from /dev/sr0 it is not.
bool IsImage(const Mount& mount) {
  if (OneOf(kImageTypes, mount.type)) return true;
  return OneOf(kDiscTypes, mount.type) && mount.source.starts_with("/dev/loop");
}

bool IsUsersPlace(const std::string& point, const MountUser& user) {
  if (IsBelow(point, "/media") || IsBelow(point, "/mnt")) return true;
  if (!user.name.empty() && IsBelow(point, "/run/media/" + user.name)) return true;
  // An empty home has to be ruled out first: as a root it would hold every absolute path.
  return !user.home.empty() && IsBelow(point, user.home);
}

bool IsSystemTree(const std::string& point) {
  return std::any_of(kSystemTrees.begin(), kSystemTrees.end(),
                     [&](std::string_view tree) { return IsBelow(point, tree); });
}

std::vector<Drive> AsDrives(const std::vector<Mount>& mounts) {
  std::vector<Drive> drives;
  for (const Mount& mount : mounts) drives.push_back({mount.point, mount.type});
  return drives;
}

// The order of the tests decides. The root is a drive even when it is an overlay, while an image
// elsewhere is none, even in the user's places. The home volume and the user's places then count
// whatever their type. Outside the system trees, the type has the last word: nfs on /data is a
// drive, ext4 there is not.
bool IsDrive(const Mount& mount, const MountUser& user, const std::string& homeVolume) {
  if (OneOf(kPseudoTypes, mount.type)) return false;
  if (mount.point == "/") return true;
  if (IsImage(mount)) return false;
  if (mount.point == homeVolume || IsUsersPlace(mount.point, user)) return true;
  if (IsSystemTree(mount.point)) return false;
  return OneOf(kNetworkAndRemovableTypes, mount.type) || OneOf(kDiscTypes, mount.type);
}

}  // namespace

std::vector<Drive> MountsFromMountInfo(std::string_view mountInfo) {
  return AsDrives(ParseMounts(mountInfo));
}

std::vector<Drive> VolumesFromMountInfo(std::string_view mountInfo, const MountUser& user) {
  const std::vector<Mount> mounts = ParseMounts(mountInfo);
  // Searched for among all mounts, before any is dropped, so that ext4 on /home is shown when the
  // user's home lies there, though its type and place alone would not make it a drive.
  const std::string homeVolume = user.home.empty() ? "" : VolumeOf(AsDrives(mounts), user.home);
  std::vector<Drive> drives;
  for (const Mount& mount : mounts) {
    if (IsDrive(mount, user, homeVolume)) drives.push_back({mount.point, mount.type});
  }
  return drives;
}

// The longest root that holds the directory is the innermost mount: with "/" and "/home",
// "/home/u" gives "/home". Where no volume holds it, or the list is empty, the answer is "/".
std::string VolumeOf(const std::vector<Drive>& volumes, const std::string& directory) {
  std::string best = "/";
  for (const Drive& volume : volumes) {
    if (IsBelow(directory, volume.root) && volume.root.size() > best.size()) best = volume.root;
  }
  return best;
}

std::optional<ByteCount> LargestFileOfDevice(std::string_view mountInfo, unsigned major,
                                             unsigned minor) {
  const std::string device = std::to_string(major) + ":" + std::to_string(minor);
  for (const Mount& mount : ParseMounts(mountInfo)) {
    if (mount.device == device && OneOf(kFatTypes, mount.type)) return kFatLargestFile;
  }
  // Reached both when the device is not mounted and when its type is not FAT, so no value does not
  // mean that the device was found.
  return std::nullopt;
}

VolumeKind KindOfDevice(std::string_view mountInfo, unsigned major, unsigned minor,
                        const std::string& path, bool deviceRemovable) {
  const std::string device = std::to_string(major) + ":" + std::to_string(minor);
  const std::vector<Mount> mounts = ParseMounts(mountInfo);
  // Points into mounts, which must not change while it is in use.
  const Mount* holder = nullptr;
  for (const Mount& mount : mounts) {
    if (mount.device != device) continue;
    // One device can be mounted at several points. The first one found stands in until a mount
    // that holds the path turns up, and among those the longest point wins. With a device on /srv
    // and on /media/usb, the path /media/usb/a moves the choice from /srv to /media/usb, and the
    // answer is Removable.
    const bool better = holder == nullptr ||
                        (IsBelow(path, mount.point) && (!IsBelow(path, holder->point) ||
                                                        mount.point.size() > holder->point.size()));
    if (better) holder = &mount;
  }
  // Tested before the place, so that a network mount below /media is still Network.
  if (holder != nullptr && OneOf(kNetworkTypes, holder->type)) return VolumeKind::Network;
  if (holder != nullptr &&
      (IsBelow(holder->point, "/media") || IsBelow(holder->point, "/run/media"))) {
    return VolumeKind::Removable;
  }
  // The device's own word counts only when neither the type nor the place has settled it, or when
  // no mount has this device number.
  return deviceRemovable ? VolumeKind::Removable : VolumeKind::Fixed;
}

}  // namespace kit::posix
