/*
 * Moves a headless window between directories and drives, then reads back its lists, the selection
 * total, the Join button and the message boxes. Files and directories are laid out before
 * StartWindow, and the callback given to it adds drives, files or failures to the file system the
 * window works on. The functions of kit::headless then act as the user, and the form's controls
 * hold the result. A move that fails leaves an entry in Boxes(), and the checks after it are of
 * what had to stay as it was.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "kit/files/in_out_error.h"
#include "kit/peers/headless/user.h"
#include "support/file_bytes.h"
#include "support/window_test.h"

namespace {

using test::WindowTest;

TEST_F(WindowTest, DirectoryListShowsThePathAndTheSubdirectories) {
  std::filesystem::create_directory(Directory() / "beta");
  std::filesystem::create_directory(Directory() / "Alpha");
  std::filesystem::create_directory(Directory() / ".hidden");
  TFormMain& form = StartWindow();
  const auto& items = form.DirectoryListBox->Items();
  ASSERT_GE(items.size(), 3u);
  // The list runs from the root down to the current directory, then its subdirectories. How many
  // parents come first depends on where the temporary directory lies, so entries are counted from
  // the end: the current one third from last, then Alpha and beta. If .hidden were listed, it
  // would push the current directory out of that place.
  const kit::DirectoryEntry& current = items[items.size() - 3];
  EXPECT_EQ(current.path, test::TextOf(Directory()));
  EXPECT_EQ(current.text, test::TextOf(Directory().filename()));
  EXPECT_TRUE(current.open);
  EXPECT_EQ(items.front().path, test::TextOf(Directory().root_path()));
  EXPECT_EQ(items[items.size() - 2].text, "Alpha");
  EXPECT_EQ(items.back().text, "beta");
  EXPECT_EQ(items.back().path, FullPath("beta"));
  EXPECT_EQ(items.back().level, current.level + 1);
  EXPECT_FALSE(items.back().open);
}

TEST_F(WindowTest, ChoosingADriveMovesBothListsThere) {
  // A subdirectory plays the root of a second drive, so the test needs no real volume.
  std::filesystem::create_directory(Directory() / "volume");
  test::WriteBytes(Directory() / "volume" / "inside", "12345");
  MakeFile("outside", 10);
  TFormMain& form = StartWindow([&](test::FaultyFileSystem& system) {
    system.ExtraDrives.push_back({FullPath("volume"), "test"});
  });
  // These 10 bytes must not outlive the move: the new list has nothing selected, so the total
  // falls to 0 and Join is disabled.
  kit::headless::SelectFiles(*form.FileListBox, {"outside"});
  kit::headless::ChooseDrive(*form.DriveComboBox, FullPath("volume"));
  EXPECT_EQ(form.DirectoryListBox->Directory(), FullPath("volume"));
  EXPECT_EQ(form.FileListBox->Items(), std::vector<std::string>{"inside"});
  EXPECT_EQ(form.LabelSelAmount->Caption(), "Seleted 0 bytes");
  EXPECT_FALSE(form.BitBtnJoin->Enabled());
  EXPECT_TRUE(Boxes().empty());
}

// The selector shows the new drive while both lists keep the old directory.
// Whatever order the system gives its volumes in, the list reads as file managers list them.
TEST_F(WindowTest, DrivesAreListedInNameOrder) {
  TFormMain& form = StartWindow([&](test::FaultyFileSystem& system) {
    // Compared byte by byte, zz10 would come before zz9. Here case is ignored and numbers go by
    // value, 1, 9, 10, with zz9b right after zz9.
    for (const char* root : {"/zz10", "/zz9", "/ZZ1", "/zz9b"}) {
      system.ExtraDrives.push_back({root, "test"});
    }
  });
  std::vector<std::string> listed;
  for (const kit::Drive& drive : form.DriveComboBox->Drives()) {
    // The system's own drives may be listed too; the label picks out the four added above.
    if (drive.label == "test") listed.push_back(drive.root);
  }
  EXPECT_EQ(listed, (std::vector<std::string>{"/ZZ1", "/zz9", "/zz9b", "/zz10"}));
}

TEST_F(WindowTest, DriveThatIsNotReadyIsReportedAsAnUnhandledFailure) {
  MakeFile("a", 10);
  // Nothing is created at this path, so the drive can be chosen but its directory cannot be read.
  const std::string absent = FullPath("absent drive");
  TFormMain& form = StartWindow([&](test::FaultyFileSystem& system) {
    system.ExtraDrives.push_back({absent, "gone"});
  });
  kit::headless::ChooseDrive(*form.DriveComboBox, absent);
  ASSERT_EQ(Boxes().size(), 1u);
  EXPECT_EQ(Boxes()[0].text, "File not found.");
  EXPECT_EQ(Boxes()[0].caption, "Plyweld");
  EXPECT_EQ(Boxes()[0].icon, kit::MessageIcon::Stop);
  EXPECT_EQ(Boxes()[0].owner, nullptr);
  // The selector stays on the drive that failed, while both lists still show the old directory.
  EXPECT_EQ(form.DriveComboBox->Drives().at(form.DriveComboBox->ItemIndex()).root, absent);
  EXPECT_EQ(form.DirectoryListBox->Directory(), test::TextOf(Directory()));
  EXPECT_EQ(form.FileListBox->Items(), std::vector<std::string>{"a"});
}

TEST_F(WindowTest, DirectoryThatCannotBeReadMovesNothing) {
  std::filesystem::create_directory(Directory() / "locked");
  MakeFile("a", 10);
  const std::string locked = FullPath("locked");
  TFormMain& form = StartWindow([&](test::FaultyFileSystem& system) {
    system.BeforeListing = [&](const std::string& directory) {
      // Listing fails for this one directory only. The message has no full stop here, and the box
      // shows it with one.
      if (directory == locked) throw kit::EInOutError("File access denied", 13);
    };
  });
  // A copy taken before the attempt, so that it cannot change along with the list.
  const std::vector<kit::DirectoryEntry> entries = form.DirectoryListBox->Items();
  kit::headless::SelectFiles(*form.FileListBox, {"a"});
  kit::headless::OpenDirectory(*form.DirectoryListBox, "locked");

  ASSERT_EQ(Boxes().size(), 1u);
  EXPECT_EQ(Boxes()[0].text, "File access denied.");
  EXPECT_EQ(form.DirectoryListBox->Directory(), test::TextOf(Directory()));
  EXPECT_EQ(form.DirectoryListBox->Items().size(), entries.size());
  EXPECT_EQ(form.FileListBox->Items(), std::vector<std::string>{"a"});
  EXPECT_EQ(form.LabelSelAmount->Caption(), "Seleted 10 bytes");
  // The current directory of the process and the one remembered for the drive must stay too, or
  // relative names and a later choice of this drive would lead into the locked directory.
  EXPECT_TRUE(std::filesystem::equivalent(std::filesystem::current_path(), Directory()));
  kit::FileSystem& system = kit::Application->FileSystem();
  EXPECT_EQ(system.CurrentDirectoryOfDrive(system.DriveOf(locked)), test::TextOf(Directory()));
}

TEST_F(WindowTest, EachDriveRemembersItsLastDirectory) {
  std::filesystem::create_directories(Directory() / "deeper" / "still");
  TFormMain& form = StartWindow();
  kit::headless::OpenDirectory(*form.DirectoryListBox, "deeper");
  kit::headless::OpenDirectory(*form.DirectoryListBox, "still");
  const std::string still = form.DirectoryListBox->Directory();
  kit::FileSystem& system = kit::Application->FileSystem();
  EXPECT_EQ(system.CurrentDirectoryOfDrive(system.DriveOf(still)), still);
  // Choosing a drive leads to the directory last opened on it, not to its root.
  kit::headless::ChooseDrive(*form.DriveComboBox, system.DriveOf(still));
  EXPECT_EQ(form.DirectoryListBox->Directory(), still);
}

// A drive letter is shown in lower case with its colon and no backslash, while a share or a mount
// point keeps its whole root. The label follows in brackets, and an empty one adds nothing.
TEST(DriveItemText, NamesADriveLetterByItselfAndAnyOtherRootWhole) {
  const struct {
    kit::Drive drive;
    const char* shown;
  } cases[] = {
      {{"C:\\", "System"}, "c: [System]"},
      {{"d:\\", ""}, "d:"},
      {{"\\\\server\\share\\", "Public"}, "\\\\server\\share\\ [Public]"},
      {{"/", ""}, "/"},
      {{"/media/stick", "vfat"}, "/media/stick [vfat]"},
  };
  for (const auto& example : cases) {
    EXPECT_EQ(kit::TDriveComboBox::ItemText(example.drive), example.shown) << example.drive.root;
  }
}

// At a root the directory already ends in the separator, and the full path of a file in it holds
// two: nothing is added or removed.
TEST_F(WindowTest, AFileAtTheRootOfAVolumeIsNamedWithTwoSeparators) {
  const std::string root = test::TextOf(Directory().root_path());
  // The separator is a wchar_t on Windows, hence the cast; the braces make a string of that single
  // character.
  const std::string separator{static_cast<char>(std::filesystem::path::preferred_separator)};
  ASSERT_TRUE(root.ends_with(separator));
  const std::string name = "plyweld absent source";
  // The listing names a file that is not on the disk, so selecting it is enough to bring up the
  // warning.
  TFormMain& form =
      StartWindow([&](test::FaultyFileSystem& system) { system.ExtraFiles[root] = {name}; });
  kit::headless::OpenDirectory(*form.DirectoryListBox, form.DirectoryListBox->Items().front().text);
  ASSERT_EQ(form.DirectoryListBox->Directory(), root);
  kit::headless::SelectFiles(*form.FileListBox, {name});
  ASSERT_FALSE(Boxes().empty());
  // With / as the root, the path in the warning is //plyweld absent source.
  ExpectWarning(Boxes()[0], "This file (" + root + separator + name + ") can't open...");
}

}  // namespace
