// Which mounts the drive selector offers, from mount tables as real desktops and servers have them.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "kit/files/posix/mount_table.h"

namespace {

using kit::posix::MountUser;

// A desktop with snaps, the EFI partition, the session's own mounts and a stick named with a blank.
constexpr const char* kUbuntuWithSnaps =
    "25 1 8:2 / / rw,relatime shared:1 - ext4 /dev/sda2 rw,errors=remount-ro\n"
    "26 25 0:23 / /sys rw,nosuid,nodev,noexec,relatime shared:7 - sysfs sysfs rw\n"
    "27 25 0:24 / /proc rw,nosuid,nodev,noexec,relatime shared:12 - proc proc rw\n"
    "28 25 0:5 / /dev rw,nosuid,relatime shared:2 - devtmpfs udev rw,size=8000000k,mode=755\n"
    "31 25 0:26 / /run rw,nosuid,nodev,noexec,relatime shared:5 - tmpfs tmpfs rw,mode=755\n"
    "60 25 7:0 / /snap/core22/1380 ro,nodev,relatime shared:33 - squashfs /dev/loop0 ro\n"
    "61 25 7:1 / /snap/firefox/4173 ro,nodev,relatime shared:34 - squashfs /dev/loop1 ro\n"
    "62 25 7:2 / /snap/gnome-42-2204/176 ro,nodev,relatime shared:35 - squashfs /dev/loop2 ro\n"
    "63 25 7:3 / /snap/snapd/21465 ro,nodev,relatime shared:36 - squashfs /dev/loop3 ro\n"
    "70 25 8:1 / /boot/efi rw,relatime shared:40 - vfat /dev/sda1 rw,fmask=0077,dmask=0077\n"
    "80 31 0:45 / /run/user/1000 rw,nosuid,nodev,relatime shared:300 - tmpfs tmpfs rw,mode=700\n"
    "81 80 0:46 / /run/user/1000/gvfs rw,nosuid,nodev,relatime shared:310 - fuse.gvfsd-fuse "
    "gvfsd-fuse rw,user_id=1000,group_id=1000\n"
    "82 80 0:47 / /run/user/1000/doc rw,nosuid,nodev,relatime shared:320 - fuse.portal portal "
    "rw,user_id=1000,group_id=1000\n"
    "91 31 0:4 mnt:[4026532573] /run/snapd/ns/firefox.mnt rw - nsfs nsfs rw\n"
    "95 25 8:17 / /media/alice/USB\\040STICK rw,nosuid,nodev,relatime shared:400 - vfat "
    "/dev/sdb1 rw,uid=1000,gid=1000,shortname=mixed,utf8=1\n";

// udisks2 mounts media under /run/media/<user>; another user's stick there is not ours.
constexpr const char* kFedoraWithStick =
    "65 1 0:30 /root / rw,relatime shared:1 - btrfs /dev/nvme0n1p3 rw,seclabel,subvol=/root\n"
    "66 65 0:30 /home /home rw,relatime shared:60 - btrfs /dev/nvme0n1p3 rw,subvol=/home\n"
    "67 65 259:2 / /boot rw,relatime shared:62 - ext4 /dev/nvme0n1p2 rw,seclabel\n"
    "68 67 259:1 / /boot/efi rw,relatime shared:64 - vfat /dev/nvme0n1p1 rw,fmask=0077\n"
    "69 65 0:40 / /tmp rw,nosuid,nodev shared:66 - tmpfs tmpfs rw,seclabel,nr_inodes=1048576\n"
    "70 66 0:30 /home /home rw,relatime shared:60 - btrfs /dev/nvme0n1p3 rw,subvol=/home\n"
    "512 65 8:1 / /run/media/bob/KINGSTON rw,nosuid,nodev,relatime shared:540 - vfat "
    "/dev/sda1 rw,uid=1000,gid=1000,showexec,utf8\n"
    "513 65 179:1 / /run/media/carol/CARD rw,nosuid,nodev,relatime shared:541 - exfat "
    "/dev/mmcblk0p1 rw,uid=1001\n";

// Containers leave overlays, shared memory and name spaces under /var and /run.
constexpr const char* kContainerHost =
    "22 1 8:1 / / rw,relatime shared:1 - ext4 /dev/sda1 rw\n"
    "30 22 8:17 / /mnt/data rw,relatime shared:10 - ext4 /dev/sdb1 rw\n"
    "31 22 8:33 / /data rw,relatime shared:11 - ext4 /dev/sdc1 rw\n"
    "400 22 0:60 / /var/lib/docker/overlay2/3f9a/merged rw,relatime - overlay overlay "
    "rw,lowerdir=/var/lib/docker/overlay2/l/A:/var/lib/docker/overlay2/l/B,upperdir=u,workdir=w\n"
    "401 22 0:61 / /var/lib/docker/containers/3f9a/mounts/shm rw,nosuid,nodev - tmpfs shm "
    "rw,size=65536k\n"
    "402 22 0:4 net:[4026532700] /run/docker/netns/9c1e rw - nsfs nsfs rw\n"
    "403 22 0:62 / /var/lib/kubelet/pods/7d/volumes/kubernetes.io~projected/token rw - tmpfs "
    "tmpfs rw\n"
    "404 22 0:63 / /srv/layers rw,relatime - fuse-overlayfs fuse-overlayfs rw\n";

// A home on a file server, other network shares, and a machine reached over ssh in the home.
constexpr const char* kNetworkHome =
    "22 1 253:0 / / rw,relatime shared:1 - xfs /dev/mapper/rhel-root rw\n"
    "40 22 0:50 / /home rw,relatime shared:20 - autofs systemd-1 rw,fd=45,direct\n"
    "41 40 0:51 / /home/erin rw,relatime shared:21 - nfs4 files:/export/home/erin rw,vers=4.2\n"
    "42 22 0:52 / /net/archive rw,relatime shared:22 - nfs files:/archive rw,vers=3\n"
    "43 22 0:53 / /var/spool/shared rw,relatime shared:23 - nfs files:/spool rw,vers=3\n"
    "44 41 0:54 / /home/erin/remote rw,nosuid,nodev - fuse.sshfs erin@build: rw,user_id=1000\n"
    "45 22 0:55 / /mnt/My\\040Files\\134old\\011tab rw - cifs //nas/files rw,vers=3.1.1\n";

// A live session: an overlay root, the installer's image, its disc and a disc image opened.
constexpr const char* kLiveSession =
    "30 1 0:31 / / rw,noatime shared:1 - overlay /cow rw,lowerdir=/run/rootfsbase,upperdir=x\n"
    "31 30 11:0 / /cdrom ro,noatime shared:2 - iso9660 /dev/sr0 ro,nojoliet,check=s\n"
    "32 30 7:0 / /rofs ro,noatime shared:3 - squashfs /dev/loop0 ro\n"
    "33 30 7:7 / /media/ubuntu/Ubuntu\\04024.04 ro,nosuid shared:4 - iso9660 /dev/loop7 ro\n"
    "34 30 0:32 / /mnt/cover rw - vfat /dev/sdc1 rw\n"
    "35 30 7:8 / /mnt/cover ro - squashfs /dev/loop8 ro\n";

// The drives by their roots; the drive list puts them in order, not the mount table.
std::vector<kit::Drive> ByRoot(std::vector<kit::Drive> drives) {
  std::sort(drives.begin(), drives.end(),
            [](const kit::Drive& a, const kit::Drive& b) { return a.root < b.root; });
  return drives;
}

std::vector<std::string> RootsOf(const std::vector<kit::Drive>& drives) {
  std::vector<std::string> roots;
  for (const kit::Drive& drive : ByRoot(drives)) roots.push_back(drive.root);
  return roots;
}

TEST(MountTable, ListsWhatTheUserCallsADrive) {
  const struct {
    const char* table;
    MountUser user;
    std::vector<std::string> drives;
  } cases[] = {
      {kUbuntuWithSnaps, {"alice", "/home/alice"}, {"/", "/media/alice/USB STICK"}},
      {kFedoraWithStick, {"bob", "/home/bob"}, {"/", "/home", "/run/media/bob/KINGSTON"}},
      {kContainerHost, {"dave", "/home/dave"}, {"/", "/mnt/data"}},
      {kNetworkHome,
       {"erin", "/home/erin"},
       {"/", "/home/erin", "/home/erin/remote", "/mnt/My Files\\old\ttab", "/net/archive"}},
      {kLiveSession, {"ubuntu", "/home/ubuntu"}, {"/", "/cdrom"}},
      // Without a user, only what anyone sees.
      {kFedoraWithStick, {"", ""}, {"/"}},
  };
  for (const auto& example : cases) {
    SCOPED_TRACE(example.user.name);
    EXPECT_EQ(RootsOf(kit::posix::VolumesFromMountInfo(example.table, example.user)),
              example.drives);
  }
}

TEST(MountTable, LabelsEachDriveWithItsFileSystemType) {
  const std::vector<kit::Drive> drives =
      kit::posix::VolumesFromMountInfo(kNetworkHome, {"erin", "/home/erin"});
  std::vector<std::string> labels;
  for (const kit::Drive& drive : ByRoot(drives)) labels.push_back(drive.label);
  EXPECT_EQ(labels, (std::vector<std::string>{"xfs", "nfs4", "fuse.sshfs", "cifs", "nfs"}));
}

// A directory's drive is the volume that holds it, listed or not.
TEST(MountTable, FindsTheVolumeThatHoldsADirectory) {
  const std::vector<kit::Drive> mounts = kit::posix::MountsFromMountInfo(kUbuntuWithSnaps);
  const struct {
    const char* directory;
    const char* volume;
  } cases[] = {{"/", "/"},
               {"/home/alice", "/"},
               {"/homework", "/"},
               {"/media/alice/USB STICK", "/media/alice/USB STICK"},
               {"/media/alice/USB STICK/photos", "/media/alice/USB STICK"},
               {"/media/alice/USB", "/"},
               {"/snap/firefox/4173/usr/lib", "/snap/firefox/4173"},
               {"/run/user/1000/gvfs/smb-share", "/run/user/1000/gvfs"},
               {"/proc/1", "/proc"}};
  for (const auto& example : cases) {
    EXPECT_EQ(kit::posix::VolumeOf(mounts, example.directory), example.volume) << example.directory;
  }
}

// The last mount at a mount point hides the ones before it.
TEST(MountTable, CountsEachMountPointOnceByItsLastMount) {
  const std::vector<kit::Drive> mounts = kit::posix::MountsFromMountInfo(kLiveSession);
  std::vector<std::string> labels;
  for (const kit::Drive& mount : mounts) {
    if (mount.root == "/mnt/cover") labels.push_back(mount.label);
  }
  EXPECT_EQ(labels, std::vector<std::string>{"squashfs"});
}

// FAT's files end at 4 GiB - 1 byte, whichever driver mounted it; the device is found by the
// numbers stat gives, wherever it is mounted. No other kind limits a file here.
TEST(MountTable, KnowsTheLargestFileOfFatByItsDevice) {
  constexpr const char* kSticks =
      "25 1 8:2 / / rw,relatime - ext4 /dev/sda2 rw\n"
      "95 25 8:17 / /media/alice/STICK rw,nosuid - vfat /dev/sdb1 rw,uid=1000\n"
      "96 25 8:33 / /media/alice/OLD rw,nosuid - msdos /dev/sdc1 rw\n"
      "97 25 0:41 / /tmp/stick rw,nosuid,nodev,relatime - fuse.fusefat fusefat rw,user_id=0\n"
      "98 25 8:49 / /media/alice/CARD rw,nosuid - exfat /dev/sdd1 rw\n"
      "99 25 8:65 / /media/alice/DISK rw,nosuid - fuseblk /dev/sde1 rw,user_id=0\n"
      "100 25 8:17 / /mnt/again rw - vfat /dev/sdb1 rw\n";
  constexpr kit::ByteCount kFat = (kit::ByteCount{1} << 32) - 1;
  const struct {
    const char* table;
    unsigned major, minor;
    std::optional<kit::ByteCount> largest;
  } cases[] = {
      {kSticks, 8, 2, std::nullopt},
      {kSticks, 8, 17, kFat},
      {kSticks, 8, 33, kFat},
      {kSticks, 0, 41, kFat},
      {kSticks, 0, 4, std::nullopt},
      {kSticks, 8, 49, std::nullopt},
      {kSticks, 8, 65, std::nullopt},
      {kSticks, 8, 1, std::nullopt},
      {kUbuntuWithSnaps, 8, 1, kFat},
      {kFedoraWithStick, 259, 1, kFat},
      {kFedoraWithStick, 0, 30, std::nullopt},
  };
  for (const auto& example : cases) {
    EXPECT_EQ(kit::posix::LargestFileOfDevice(example.table, example.major, example.minor),
              example.largest)
        << example.major << ":" << example.minor;
  }
}

}  // namespace

namespace {

// Where a file is to be created, and how its device is mounted: a stick or a card where the
// desktop mounts them or wherever the kernel says its device is removable, a network file
// system wherever it is mounted, and a fixed disk everywhere else.
TEST(MountTable, TellsSticksAndSharesFromFixedDisks) {
  constexpr const char* kMixed =
      "25 1 8:2 / / rw,relatime - ext4 /dev/sda2 rw\n"
      "30 25 0:50 / /home/alice/nas rw - nfs4 nas:/export rw,vers=4.2\n"
      "31 25 0:51 / /mnt/office rw - cifs //server/office rw\n"
      "32 25 0:52 / /home/alice/remote rw - fuse.sshfs alice@host:/ rw,user_id=1000\n"
      "33 25 8:33 / /srv/backup rw - ext4 /dev/sdc1 rw\n"
      "34 25 7:4 / /tmp/image rw - ext4 /dev/loop4 rw\n"
      "35 31 0:26 / /run rw,nosuid - tmpfs tmpfs rw\n"
      "36 35 7:5 / /run/media/root/stick-1 rw - ext4 /dev/loop5 rw\n"
      "37 25 8:17 / /mnt/usb rw - ext4 /dev/sdb1 rw\n"
      "38 25 8:17 / /media/bob/USB rw - ext4 /dev/sdb1 rw\n";
  using kit::VolumeKind;
  const struct {
    const char* what;
    unsigned major, minor;
    const char* path;
    bool deviceRemovable;
    VolumeKind kind;
  } cases[] = {
      {"the root disk", 8, 2, "/home/alice", false, VolumeKind::Fixed},
      {"NFS", 0, 50, "/home/alice/nas/films", false, VolumeKind::Network},
      {"SMB", 0, 51, "/mnt/office", false, VolumeKind::Network},
      {"SSHFS", 0, 52, "/home/alice/remote/x", false, VolumeKind::Network},
      {"a disk of its own", 8, 33, "/srv/backup", false, VolumeKind::Fixed},
      {"a disk the kernel calls removable, mounted anywhere", 8, 33, "/srv/backup", true,
       VolumeKind::Removable},
      {"an image mounted outside the desktop's places", 7, 4, "/tmp/image/a", false,
       VolumeKind::Fixed},
      {"what the desktop mounted under /run/media", 7, 5, "/run/media/root/stick-1", false,
       VolumeKind::Removable},
      {"a stick mounted twice, reached under /media", 8, 17, "/media/bob/USB/dir", false,
       VolumeKind::Removable},
      {"a stick mounted twice, reached under /mnt", 8, 17, "/mnt/usb/dir", false,
       VolumeKind::Fixed},
      {"a device the table does not list", 9, 9, "/x", false, VolumeKind::Fixed},
  };
  for (const auto& example : cases) {
    EXPECT_EQ(kit::posix::KindOfDevice(kMixed, example.major, example.minor, example.path,
                                       example.deviceRemovable),
              example.kind)
        << example.what;
  }
}

}  // namespace
