// What WindowsFileSystem tells of the volume a new file would go into, beside a temporary
// directory: its free space, what an existing file of the name holds, and nothing where the
// bytes would go to no file of a volume.
#include <windows.h>

#include <gtest/gtest.h>

#include <array>
#include <string>

#include "kit/files/file_system.h"
#include "support/file_bytes.h"
#include "support/temporary_directory.h"

namespace {

using kit::VolumeRoom;

class WindowsRoomTest : public ::testing::Test {
 protected:
  std::string Path(const std::string& name) const {
    return test::TextOf(directory_.Path()) + "\\" + name;
  }
  // The free space the system reports for the directory now; others may write meanwhile.
  kit::ByteCount FreeNow() const {
    ULARGE_INTEGER free{};
    EXPECT_TRUE(::GetDiskFreeSpaceExW((directory_.Path().wstring() + L"\\").c_str(), &free, nullptr,
                                      nullptr));
    return static_cast<kit::ByteCount>(free.QuadPart);
  }
  void ExpectFreeSpaceOfTheDirectory(const VolumeRoom& room) {
    ASSERT_TRUE(room.freeSpace.has_value());
    EXPECT_NEAR(static_cast<double>(*room.freeSpace), static_cast<double>(FreeNow()),
                256.0 * (1 << 20));
  }

  test::TemporaryDirectory directory_;
  std::unique_ptr<kit::FileSystem> system_ = kit::CreateSystemFileSystem();
};

// The temporary directory is on NTFS (under Wine, any directory of Linux but FAT is), which
// holds a file as large as its volume.
TEST_F(WindowsRoomTest, ANewFileHasTheFreeSpaceOfItsDirectorysVolume) {
  const VolumeRoom room = system_->RoomFor(Path("joined"));
  ExpectFreeSpaceOfTheDirectory(room);
  EXPECT_FALSE(room.largestFile.has_value());
  EXPECT_EQ(room.replacedSpace, 0);
}

TEST_F(WindowsRoomTest, AnExistingFileGivesBackTheSpaceItHolds) {
  test::WriteBytes(directory_.Path() / "joined", test::PatternBytes(100000, 1));
  const VolumeRoom room = system_->RoomFor(Path("joined"));
  ExpectFreeSpaceOfTheDirectory(room);
  // Whole clusters: at least the bytes, at most a few clusters more.
  EXPECT_GE(room.replacedSpace, 100000);
  EXPECT_LT(room.replacedSpace, 100000 + (1 << 20));
}

// A directory past MAX_PATH, and a path at a drive's root as the window builds it ("C:\\name").
TEST_F(WindowsRoomTest, LongPathsAndTheRootOfADriveAreUnderstood) {
  const std::string longName(250, 'd');
  ASSERT_TRUE(
      ::CreateDirectoryW((L"\\\\?\\" + test::PathOf(Path(longName)).wstring()).c_str(), nullptr));
  const std::string longPath = Path(longName) + "\\joined";
  ASSERT_GT(longPath.size(), std::size_t{MAX_PATH});
  ExpectFreeSpaceOfTheDirectory(system_->RoomFor(longPath));

  const std::string root = Path("").substr(0, 3);
  ASSERT_EQ(root.substr(1), ":\\");
  EXPECT_TRUE(system_->RoomFor(root + "\\joined").freeSpace.has_value());
}

TEST_F(WindowsRoomTest, NothingIsKnownOfADeviceADirectoryOrAMissingDirectory) {
  ASSERT_TRUE(::CreateDirectoryW(test::PathOf(Path("sub")).c_str(), nullptr));
  EXPECT_EQ(system_->RoomFor(Path("NUL")), VolumeRoom{});
  EXPECT_EQ(system_->RoomFor(Path("sub")), VolumeRoom{});
  EXPECT_EQ(system_->RoomFor(Path("missing\\joined")), VolumeRoom{});
}

}  // namespace
