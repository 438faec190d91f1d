// Real volumes that cannot take a join: a FAT32 stick for a file past 4 GiB, a small volume for
// more than its free space. The run is refused before its output exists, with the box that says
// why; an existing output's own space counts, as replacing it frees that space.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "kit/peers/headless/user.h"
#include "support/fat_volume.h"
#include "support/file_bytes.h"
#include "support/scoped_mount.h"
#include "support/window_test.h"

namespace {

namespace fs = std::filesystem;
using test::WindowTest;

class RoomRefusedTest : public WindowTest {
 protected:
  // Joins the named sources into the output, typed as a user types it; any write fails, so that
  // a run that is not refused ends at once.
  void JoinInto(const std::vector<std::string>& sources, const std::string& output,
                int mostWrites = 0) {
    TFormMain& form =
        StartWindow([&](test::FaultyFileSystem& system) { test::CapWrites(system, mostWrites); });
    kit::headless::TypeText(*form.EditNewFile, output);
    Join(sources);
  }

  void ExpectRefused(const std::string& output, const std::string& why) {
    ASSERT_EQ(Boxes().size(), 2u);
    ExpectWarning(Boxes()[0], WarningText(output, "create") + " " + why);
    EXPECT_EQ(Boxes()[1].text, "Joining failed!");
  }
};

std::vector<std::string> Entries(const fs::path& directory) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(directory)) {
    names.push_back(entry.path().filename().string());
  }
  return names;
}

// Two halves of a film cut for the stick, 4.5 GiB together: sparse, so that they cost nothing.
TEST_F(RoomRefusedTest, FatVolumeRefusesAFilePastFourGiBBeforeWritingAnything) {
  const test::FatVolume volume(Directory() / "fat.img", Directory() / "stick");
  if (!volume.Failure().empty()) GTEST_SKIP() << "no FAT32 volume here: " << volume.Failure();
  SCOPED_TRACE("the mount table calls it " + volume.Type());
  for (const std::string name : {"film.001", "film.002"}) {
    std::ofstream{Directory() / name};
    fs::resize_file(Directory() / name, std::uintmax_t{9} << 28);
  }
  JoinInto({"film.001", "film.002"}, "stick/film.mkv");
  ExpectRefused("stick/film.mkv",
                "The selected files come to 4.5 GiB; its file system holds no file larger than "
                "4 GiB.");
  EXPECT_TRUE(Entries(Directory() / "stick").empty());
}

// 48 KiB free of a 64 KiB volume, and 50,000 bytes to join: refused while the other 16 KiB are
// another file's, joined once they are the output's own.
TEST_F(RoomRefusedTest, SmallVolumeRefusesMoreThanItsFreeSpaceUnlessTheOldOutputMakesRoom) {
  const auto volume = test::ScopedMount::SmallVolume(Directory() / "small", "64k");
  if (!volume.Failure().empty()) {
    GTEST_SKIP() << "cannot mount a tmpfs here (" << volume.Failure()
                 << "); it takes root with CAP_SYS_ADMIN";
  }
  const std::string joined = MakeFile("a", 40000, 1) + MakeFile("b", 10000, 2);
  test::WriteBytes(Directory() / "small" / "other", std::string(16384, 'o'));

  JoinInto({"a", "b"}, "small/joined");
  ExpectRefused("small/joined", "The selected files come to 48.8 KiB; its volume has 48 KiB free.");
  EXPECT_EQ(Entries(Directory() / "small"), std::vector<std::string>{"other"});

  fs::rename(Directory() / "small" / "other", Directory() / "small" / "joined");
  JoinInto({"a", "b"}, "small/joined", 1000);
  EXPECT_TRUE(Boxes().empty());
  EXPECT_TRUE(test::ReadBytes(Directory() / "small" / "joined") == joined);
}

}  // namespace
