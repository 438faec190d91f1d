// Parts whose sizes are whole blocks, joined on XFS with reflink: the output shares the parts'
// blocks, so the join is byte for byte right and takes next to no new space. It needs root to
// make the file system on a loop device, and is skipped where that is not allowed.
#include <fcntl.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "kit/files/move_pace.h"
#include "kit/peers/headless/user.h"
#include "kit/widgets/application.h"
#include "support/file_bytes.h"
#include "support/window_checks.h"
#include "support/window_test.h"
#include "support/xfs_volume.h"

namespace {

namespace fs = std::filesystem;

struct VolumeSpace {
  std::uint64_t blockSize;
  std::uint64_t freeBytes;
};

// What the volume has free once everything written so far is on it.
VolumeSpace SpaceOf(const fs::path& directory) {
  const int descriptor = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (descriptor >= 0) {
    ::syncfs(descriptor);
    ::close(descriptor);
  }
  struct statvfs volume {};
  if (::statvfs(directory.c_str(), &volume) != 0) return {0, 0};
  return {volume.f_bsize, std::uint64_t{volume.f_bfree} * volume.f_frsize};
}

class SharedBlocksTest : public test::WindowTest {
 protected:
  void SetUp() override { volume_.emplace(Directory() / "volume.img", Directory() / "xfs"); }

  std::optional<test::XfsVolume> volume_;
};

// Writes parts of whole blocks into a directory; returns their names and their bytes joined.
std::pair<std::vector<std::string>, std::string> MakeParts(const fs::path& directory,
                                                           std::uint64_t block) {
  // Big and small parts in turn, so that moves begin and end at many offsets.
  const std::uint64_t blocks[] = {512, 1, 771, 5, 1024, 3, 257};
  std::vector<std::string> names;
  std::string joined;
  for (std::size_t index = 0; index < std::size(blocks); ++index) {
    names.push_back("part" + std::to_string(index));
    const std::string bytes = test::PatternBytes(blocks[index] * block, unsigned(index + 1));
    test::WriteBytes(directory / names.back(), bytes);
    joined += bytes;
  }
  return {names, joined};
}

TEST_F(SharedBlocksTest, PartsOfWholeBlocksJoinIntoSharedBlocks) {
  if (!volume_->Failure().empty()) {
    GTEST_SKIP() << "XFS with reflink on a loop device cannot be made here: " << volume_->Failure();
  }
  const fs::path xfs = Directory() / "xfs";
  const std::uint64_t block = SpaceOf(xfs).blockSize;
  ASSERT_GT(block, 0u);
  const auto [names, expected] = MakeParts(xfs, block);
  // A copy would take a block for each of the thousands joined; the few allowed are for the
  // file system's own records of the new file and of the sharing.
  const std::uint64_t fewBlocks = 8 * block;
  const struct {
    const char* pace;
    kit::MovePace movePace;
    std::uint64_t allowed;
  } cases[] = {
      {"the fastest pace, from the start", kit::MovePace::Fixed(kit::MovePace::kMostBlocks),
       fewBlocks},
      // The adaptive pace of a window on a real toolkit begins at one block and doubles; its
      // moves end on whole file-system blocks from 4 KiB on, and the first block is copied.
      {"the adaptive pace", kit::MovePace(), fewBlocks + block},
  };
  for (const auto& example : cases) {
    SCOPED_TRACE(example.pace);
    // Numbered parts: the output takes their name.
    fs::remove(xfs / "part");
    const std::uint64_t freeBefore = SpaceOf(xfs).freeBytes;
    TFormMain& form = StartWindow();
    kit::Application->SetPace(example.movePace);
    kit::headless::OpenDirectory(*form.DirectoryListBox, "xfs");
    Join(names);

    EXPECT_TRUE(Boxes().empty());
    EXPECT_EQ(form.BitBtnCancel->Caption(), test::kCompleteCaption);
    EXPECT_TRUE(test::ReadBytes(xfs / "part") == expected);
    const std::uint64_t freeAfter = SpaceOf(xfs).freeBytes;
    EXPECT_LE(freeBefore - std::min(freeBefore, freeAfter), example.allowed)
        << "free before " << freeBefore << ", after " << freeAfter << " bytes";
  }
}

}  // namespace
