// A join that its output's volume cannot take, by the size of its files or by its free space, is
// refused before the output exists: a box names the output, the limit and both sizes, then
// "Joining failed!". A join that fits, or whose limits are not known, runs as it always did.
#include <gtest/gtest.h>

#include <filesystem>
#include <limits>
#include <optional>
#include <string>

#include "kit/join/room_shortage.h"
#include "support/file_bytes.h"
#include "support/window_test.h"

namespace {

using kit::RoomLimit;
using kit::RoomShortage;
using kit::ShortageOf;
using kit::VolumeRoom;
using test::WindowTest;

// The highest count the type holds: adding anything to it would overflow, which the last case
// below puts to the test.
constexpr kit::ByteCount kMost = std::numeric_limits<kit::ByteCount>::max();

// A member left out of a room is a limit that is not known, and it refuses nothing. A total equal
// to a limit still fits: 100 passes against 100, and 101 does not. The space of a replaced file is
// added to the free space, so 100 free and 50 replaced take 150 but refuse 151, and the shortage
// then carries the sum, 150, with its flag set.
TEST(RoomShortage, TheLargestFileComesFirstThenTheFreeSpaceWithWhatIsReplaced) {
  const struct {
    const char* what;
    VolumeRoom room;
    kit::ByteCount total;
    // Empty where the total fits or where no known limit stands against it.
    std::optional<RoomShortage> shortage;
  } cases[] = {
      {"nothing known", {}, kMost, std::nullopt},
      {"below the largest file", {.largestFile = 100}, 99, std::nullopt},
      {"at the largest file", {.largestFile = 100}, 100, std::nullopt},
      {"above the largest file",
       {.largestFile = 100},
       101,
       RoomShortage{RoomLimit::LargestFile, 100}},
      {"above a FAT file, however much is free",
       {.largestFile = kit::kFatLargestFile, .freeSpace = kMost},
       kit::kFatLargestFile + 1,
       RoomShortage{RoomLimit::LargestFile, kit::kFatLargestFile}},
      {"above both limits: the file's, which no freed space changes",
       {.largestFile = 100, .freeSpace = 50, .replacedSpace = 200},
       300,
       RoomShortage{RoomLimit::LargestFile, 100}},
      {"below the free space", {.freeSpace = 100}, 99, std::nullopt},
      {"at the free space", {.freeSpace = 100}, 100, std::nullopt},
      {"above the free space", {.freeSpace = 100}, 101, RoomShortage{RoomLimit::FreeSpace, 100}},
      {"within the largest file, above the free space",
       {.largestFile = 1000, .freeSpace = 100},
       101,
       RoomShortage{RoomLimit::FreeSpace, 100}},
      {"above the free space, within it with the replaced file",
       {.freeSpace = 100, .replacedSpace = 50},
       150,
       std::nullopt},
      {"above the free space with the replaced file",
       {.freeSpace = 100, .replacedSpace = 50},
       151,
       RoomShortage{RoomLimit::FreeSpace, 150, true}},
      {"a replaced file on a volume of unknown free space",
       {.replacedSpace = 50},
       kMost,
       std::nullopt},
      {"free space and a replaced file that pass what a count holds",
       {.freeSpace = kMost, .replacedSpace = kMost},
       kMost,
       std::nullopt},
  };
  // The trace names the case in a failure, since all of them fail on the same line.
  for (const auto& example : cases) {
    SCOPED_TRACE(example.what);
    EXPECT_EQ(ShortageOf(example.total, example.room), example.shortage);
  }
}

// Two sources of 3000 and 5000 bytes, 7.8 KiB together.
class OutputRoomTest : public WindowTest {
 protected:
  // The 8000 bytes made here are the total that every room in these tests is measured against.
  void SetUp() override { joined_ = MakeFile("a", 3000, 1) + MakeFile("b", 5000, 2); }

  // Joins both sources into the output on a volume that reports the given room.
  void JoinOnto(const VolumeRoom& room, const std::string& output = "joinedfiles.txt") {
    // The room is set while the window is being started, before the join can ask for it. Each call
    // starts another window, so the pointer is taken afresh each time.
    TFormMain& form = StartWindow([&](test::FaultyFileSystem& system) {
      system.ReportedRoom = room;
      faulty_ = &system;
    });
    form.EditNewFile->UserSetText(output);
    Join({"a", "b"});
  }

  // The bytes a completed join has to produce: "a" followed by "b".
  std::string joined_;
  // Not owned. It is null until JoinOnto has started a window, so a test may read it only after
  // that call.
  test::FaultyFileSystem* faulty_ = nullptr;
};

// The total of 8000 bytes is 7.8125 KiB and reads 7.8 KiB. A limit of 7999 bytes reads the same,
// so that case expects both sizes with their bytes added, while 4096 and 900 bytes need no such
// help.
TEST_F(OutputRoomTest, AJoinTheVolumeCannotTakeIsRefusedBeforeTheOutputExists) {
  const struct {
    const char* what;
    VolumeRoom room;
    // The words after "This file (...) can't create... ".
    std::string why;
  } cases[] = {
      {"larger than a file may be",
       {.largestFile = 4096, .freeSpace = 1 << 20},
       "The selected files come to 7.8 KiB; its file system holds no file larger than 4 KiB."},
      {"larger than a file may be, by a byte",
       {.largestFile = 7999},
       "The selected files come to 7.8 KiB (8000 bytes); its file system holds no file larger "
       "than 7.8 KiB (7999 bytes)."},
      {"larger than the free space",
       {.largestFile = 1 << 20, .freeSpace = 4096},
       "The selected files come to 7.8 KiB; its volume has 4 KiB free."},
      {"larger than the free space, by less than a KiB",
       {.freeSpace = 900},
       "The selected files come to 7.8 KiB; its volume has 900 bytes free."},
  };
  for (const auto& example : cases) {
    SCOPED_TRACE(example.what);
    JoinOnto(example.room);
    // One box for the reason and one for the end of the run; the indexes below rely on there being
    // exactly two.
    ASSERT_EQ(Boxes().size(), 2u);
    ExpectWarning(Boxes()[0], WarningText("joinedfiles.txt", "create") + " " + example.why);
    EXPECT_EQ(Boxes()[1].text, "Joining failed!");
    EXPECT_EQ(Boxes()[1].caption, "Exit");
    // This also leaves the directory without an output, so the next case starts as this one did.
    EXPECT_FALSE(std::filesystem::exists(Directory() / "joinedfiles.txt"));
    // The sources are held open from their measuring on, so a refusal that comes before the copy
    // still has to close them.
    EXPECT_EQ(faulty_->OpenFiles(), 0);
    // A run that was completed or cancelled would have left another caption on this button.
    EXPECT_EQ(Form().BitBtnCancel->Caption(), "Cancel");
  }
}

// An existing output gives its space back only once it is replaced: refused, it keeps its bytes.
TEST_F(OutputRoomTest, AnExistingOutputsSpaceCountsAndARefusedOneIsLeftAsItWas) {
  const std::string old = MakeFile("old", 100, 3);
  // 2048 free and 4096 from the replaced file make 6144 bytes, the 6 KiB in the text, which is
  // short of the 8000 needed.
  JoinOnto({.freeSpace = 2048, .replacedSpace = 4096}, "old");
  ASSERT_EQ(Boxes().size(), 2u);
  ExpectWarning(Boxes()[0], WarningText("old", "create") +
                                " The selected files come to 7.8 KiB; its volume has 6 KiB free, "
                                "counting the file it would replace.");
  EXPECT_EQ(test::ReadBytes(Directory() / "old"), old);

  // 4000 and 4000 make exactly 8000, which fits. The file replaced here is the one the refusal
  // above left in place, so the two joins must stay in this order.
  JoinOnto({.freeSpace = 4000, .replacedSpace = 4000}, "old");
  EXPECT_TRUE(Boxes().empty());
  EXPECT_EQ(Output("old"), joined_);
}

TEST_F(OutputRoomTest, AJoinThatFitsOrWhoseRoomIsUnknownRunsAsEver) {
  const struct {
    const char* what;
    VolumeRoom room;
  } cases[] = {
      {"nothing known", {}},
      {"exactly the largest file and the free space", {.largestFile = 8000, .freeSpace = 8000}},
      {"within FAT's largest file", {.largestFile = kit::kFatLargestFile}},
  };
  for (const auto& example : cases) {
    SCOPED_TRACE(example.what);
    // Without this, the output of the case before would still be there, and its bytes could pass
    // for those of this case. On the first pass there is nothing to remove, which is no error.
    std::filesystem::remove(Directory() / "joinedfiles.txt");
    JoinOnto(example.room);
    EXPECT_TRUE(Boxes().empty());
    EXPECT_EQ(Form().BitBtnCancel->Caption(), "Joining complete - close this window");
    EXPECT_EQ(Output(), joined_);
  }
}

}  // namespace
