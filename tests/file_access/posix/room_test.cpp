// What the POSIX file access tells of the volume a new file would go into, on real volumes: a
// small tmpfs, FAT32 by fusefat, ext4 with blocks kept for root. Each takes root to mount and is
// skipped, with the reason, where it cannot be mounted.
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "kit/files/posix/posix_file_system.h"
#include "support/child_process.h"
#include "support/fat_volume.h"
#include "support/file_bytes.h"
#include "support/loop_device.h"
#include "support/run_program.h"
#include "support/scoped_mount.h"
#include "support/temporary_directory.h"

namespace {

namespace fs = std::filesystem;
using kit::VolumeRoom;

class PosixRoomTest : public ::testing::Test {
 protected:
  const fs::path& Directory() const { return directory_.Path(); }
  VolumeRoom RoomFor(const fs::path& path) { return system_.RoomFor(path.string()); }

  kit::posix::PosixFileSystem system_;

 private:
  test::TemporaryDirectory directory_;
};

// 64 KiB of pages: a new file has them all; an existing one of the name gives back the pages it
// holds, not its length.
TEST_F(PosixRoomTest, ASmallVolumesFreeSpaceAndWhatAnExistingFileHolds) {
  const auto volume = test::ScopedMount::SmallVolume(Directory() / "small", "64k");
  if (!volume.Failure().empty()) GTEST_SKIP() << "cannot mount a tmpfs: " << volume.Failure();
  const fs::path small = Directory() / "small";
  EXPECT_EQ(RoomFor(small / "new"), (VolumeRoom{.freeSpace = 65536}));

  test::WriteBytes(small / "whole", std::string(16384, 'w'));
  EXPECT_EQ(RoomFor(small / "whole"), (VolumeRoom{.freeSpace = 49152, .replacedSpace = 16384}));
  // A megabyte long, one page of it written.
  test::WriteBytes(small / "sparse", "s");
  fs::resize_file(small / "sparse", 1 << 20);
  EXPECT_EQ(RoomFor(small / "sparse"), (VolumeRoom{.freeSpace = 45056, .replacedSpace = 4096}));
}

// fusefat counts no blocks at all: the largest file is known, the free space is not.
TEST_F(PosixRoomTest, AFatVolumeHoldsNoFileOfFourGiB) {
  const test::FatVolume volume(Directory() / "fat.img", Directory() / "stick");
  if (!volume.Failure().empty()) GTEST_SKIP() << "no FAT32 volume here: " << volume.Failure();
  SCOPED_TRACE("the mount table calls it " + volume.Type());
  EXPECT_EQ(RoomFor(Directory() / "stick" / "film.mkv"),
            (VolumeRoom{.largestFile = (kit::ByteCount{1} << 32) - 1}));
}

// Half of the volume kept for root: root may fill it, another user may not.
TEST_F(PosixRoomTest, RootMayFillTheBlocksKeptForIt) {
  if (::geteuid() != 0) GTEST_SKIP() << "it takes root to make and mount the volume";
  const fs::path image = Directory() / "ext4.img";
  std::ofstream{image};
  fs::resize_file(image, 16 << 20);
  if (std::string failure = test::RunProgram({"mkfs.ext4", "-q", "-m", "50", image});
      !failure.empty()) {
    GTEST_SKIP() << failure;
  }
  const test::LoopDevice loop(image);
  if (!loop.Failure().empty()) GTEST_SKIP() << "no loop device: " << loop.Failure();
  const auto volume = test::ScopedMount::Device(loop.Path(), Directory() / "ext4", "ext4");
  if (!volume.Failure().empty()) GTEST_SKIP() << "cannot mount ext4: " << volume.Failure();
  fs::permissions(Directory(), fs::perms::others_exec, fs::perm_options::add);
  const fs::path path = Directory() / "ext4" / "joined";

  const std::optional<kit::ByteCount> asRoot = RoomFor(path).freeSpace;
  const std::string asOther = test::OutputOfChild([&] {
    if (::setgid(65534) != 0 || ::setuid(65534) != 0) throw std::runtime_error("no other user");
    const auto free = RoomFor(path).freeSpace;
    return free ? std::to_string(*free) : "unknown";
  });
  ASSERT_TRUE(asRoot.has_value());
  ASSERT_NE(asOther, "unknown");
  // The 16 MiB less what the file system keeps for itself; another user has 8 MiB less.
  EXPECT_GT(*asRoot, 12 << 20);
  EXPECT_NEAR(*asRoot - std::stoll(asOther), 8 << 20, 1 << 20);
}

// Nothing is known where the bytes would go to no volume's file, or nowhere at all.
TEST_F(PosixRoomTest, NothingIsKnownOfADeviceOrAMissingDirectory) {
  EXPECT_EQ(RoomFor("/dev/null"), VolumeRoom{});
  EXPECT_EQ(RoomFor(Directory() / "missing" / "joined"), VolumeRoom{});
}

}  // namespace
