#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>

#include "kit/files/in_out_error.h"
#include "kit/files/posix/posix_file_system.h"
#include "kit/peers/headless/user.h"
#include "support/file_bytes.h"
#include "support/temporary_directory.h"
#include "support/window_test.h"

namespace {

using test::WindowTest;
namespace fs = std::filesystem;

TEST_F(WindowTest, ListsVisibleRegularFilesAndLinksToThemInNameOrder) {
  for (const char* name : {"b", "C", "a", "A", ".hidden", "\xff\xfe raw"}) MakeFile(name, 1);
  fs::create_directory(Directory() / "directory");
  fs::create_symlink(Directory() / "b", Directory() / "link to b");
  fs::create_symlink(Directory() / "nowhere", Directory() / "dangling");
  fs::create_directory_symlink(Directory() / "directory", Directory() / "link to directory");
  ASSERT_EQ(::mkfifo((Directory() / "fifo").c_str(), 0600), 0);
  TFormMain& form = StartWindow();
  EXPECT_EQ(form.FileListBox->Items(),
            (std::vector<std::string>{"A", "a", "b", "C", "link to b", "\xff\xfe raw"}));
  std::vector<std::string> directories;
  for (const auto& entry : form.DirectoryListBox->Items()) {
    if (!entry.open) directories.push_back(entry.text);
  }
  EXPECT_EQ(directories, (std::vector<std::string>{"directory", "link to directory"}));
}

TEST_F(WindowTest, NamesThatAreNotUtf8AreJoinedByTheirBytes) {
  const std::string raw = MakeFile("\xff\xfe raw", 1500, 1);
  const std::string plain = MakeFile("plain", 20, 2);
  StartWindow();
  Join({"\xff\xfe raw", "plain"});
  EXPECT_TRUE(Boxes().empty());
  EXPECT_TRUE(Output() == plain + raw);
}

// A name listed as a file may be something else by the time it is opened; it must fail at once.
TEST_F(WindowTest, SpecialFilesInPlaceOfSourcesFailWithoutHanging) {
  MakeFile("fifo", 10);
  MakeFile("directory", 10);
  const std::string kept = MakeFile("kept", 40, 3);
  TFormMain& form = StartWindow();
  fs::remove(Directory() / "fifo");
  ASSERT_EQ(::mkfifo((Directory() / "fifo").c_str(), 0600), 0);
  fs::remove(Directory() / "directory");
  fs::create_directory(Directory() / "directory");

  Join({"directory", "fifo", "kept"});
  EXPECT_EQ(form.LabelSelAmount->Caption(), "Seleted 40 bytes");
  EXPECT_EQ(Output(), kept);
  std::vector<std::string> texts;
  for (const auto& box : Boxes()) texts.push_back(box.text);
  // Four boxes for each selection change it was part of (two runs of two measurings), one at
  // the run's measuring and one when its turn to be copied came.
  EXPECT_EQ(std::count(texts.begin(), texts.end(), WarningText("directory", "open")), 3 * 4 + 2);
  EXPECT_EQ(std::count(texts.begin(), texts.end(), WarningText("fifo", "open")), 2 * 4 + 2);
}

// A program that is running cannot be opened for writing, even by root: a source no one may
// write to must still be joined.
TEST_F(WindowTest, SourcesAreOpenedForReadingOnly) {
  fs::copy_file("/bin/sleep", Directory() / "running");
  const std::string path = (Directory() / "running").string();
  char* arguments[] = {const_cast<char*>(path.c_str()), const_cast<char*>("30"), nullptr};
  pid_t child = 0;
  ASSERT_EQ(::posix_spawn(&child, path.c_str(), nullptr, nullptr, arguments, environ), 0);
  struct ChildKiller {
    pid_t child;
    ~ChildKiller() {
      ::kill(child, SIGKILL);
      ::waitpid(child, nullptr, 0);
    }
  } killer{child};
  bool busy = false;
  for (int attempt = 0; attempt < 200 && !busy; ++attempt) {
    const int descriptor = ::open(path.c_str(), O_RDWR);
    if (descriptor >= 0) ::close(descriptor);
    busy = descriptor < 0 && errno == ETXTBSY;
    if (!busy) ::usleep(10'000);
  }
  if (!busy) GTEST_SKIP() << "this kernel lets a running program be opened for writing";

  StartWindow();
  Join({"running"});
  EXPECT_TRUE(Boxes().empty());
  EXPECT_EQ(Output(), test::ReadBytes("/bin/sleep"));
}

TEST_F(WindowTest, PathsOfMoreThan260CharactersAreUsedWhole) {
  fs::path deep = Directory();
  for (int level = 0; level < 6; ++level) deep /= std::string(60, static_cast<char>('a' + level));
  fs::create_directories(deep);
  test::WriteBytes(deep / "one", test::PatternBytes(3000, 1));
  test::WriteBytes(deep / "two", test::PatternBytes(10, 2));
  // A file named by the first 259 characters must not be touched.
  const std::string full = (deep / "joinedfiles.txt").string();
  ASSERT_GT(full.size(), 260u);
  fs::current_path(deep);
  auto application = std::make_unique<kit::TApplication>();
  test::InstallFaultyFileSystem();
  kit::Application->Initialize();
  kit::Application->CreateForm(FormMain);
  kit::headless::SelectFiles(*FormMain->FileListBox, {"one", "two"});
  kit::headless::Click(*FormMain->BitBtnJoin);
  EXPECT_TRUE(kit::headless::Headless().Boxes().empty());
  EXPECT_EQ(test::ReadBytes(full), test::PatternBytes(3000, 1) + test::PatternBytes(10, 2));
  application.reset();
  FormMain = nullptr;
  fs::current_path(Directory());
}

TEST(PosixFileSystem, FailuresHaveShortDescriptions) {
  test::TemporaryDirectory directory;
  test::WriteBytes(directory.Path() / "file", "x");
  ASSERT_EQ(::mkfifo((directory.Path() / "fifo").c_str(), 0600), 0);
  kit::posix::PosixFileSystem system;
  const struct {
    std::string path;
    const char* text;
  } cases[] = {
      {(directory.Path() / "missing").string(), "File not found"},
      {(directory.Path() / "file" / "below").string(), "Path not found"},
      {directory.Path().string(), "Not a regular file"},
      {(directory.Path() / "fifo").string(), "Not a regular file"},
      {"/dev/null", "Not a regular file"},
      {directory.Path().string() + "/" + std::string(300, 'n'), "File name too long"},
  };
  for (const auto& example : cases) {
    try {
      system.Close(system.OpenForReading(example.path));
      ADD_FAILURE() << example.path << " opened";
    } catch (const kit::EInOutError& failure) {
      EXPECT_STREQ(failure.what(), example.text) << example.path;
    }
  }
}

TEST(PosixFileSystem, WritingToAFullDeviceSaysDiskFull) {
  if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full here";
  kit::posix::PosixFileSystem system;
  const kit::NativeFile file = system.CreateAlways("/dev/full");
  const std::byte block[16] = {};
  try {
    system.Write(file, block);
    ADD_FAILURE() << "wrote to /dev/full";
  } catch (const kit::EInOutError& failure) {
    EXPECT_STREQ(failure.what(), "Disk full");
  }
  system.Close(file);
}

// Blocks move in one system call where the kernel can, through the buffer where it cannot (a
// device as the output), and either way a block is filled except at the end of the source.
TEST(PosixFileSystem, CopiesBlocksFilledUpToTheEndOfTheSource) {
  test::TemporaryDirectory directory;
  const std::string source = test::PatternBytes(3000, 7);
  test::WriteBytes(directory.Path() / "source", source);
  // Another file system, where there is one: a block then goes through the buffer.
  const fs::path elsewhere = "/dev/shm";
  std::vector<std::string> targets{(directory.Path() / "target").string(), "/dev/null"};
  if (fs::is_directory(elsewhere)) targets.push_back((elsewhere / "plyweld-copy-test").string());
  for (const std::string& target : targets) {
    SCOPED_TRACE(target);
    kit::posix::PosixFileSystem system;
    const kit::NativeFile input = system.OpenForReading((directory.Path() / "source").string());
    const kit::NativeFile output = system.CreateAlways(target);
    std::vector<std::size_t> blocks;
    // Bounded, so that a copy that never reports the end fails here instead of running on.
    for (std::size_t moved = 1; moved != 0 && blocks.size() < 8;) {
      moved = system.CopyBlocks(input, output, 1024);
      blocks.push_back(moved);
    }
    system.Close(input);
    system.Close(output);
    EXPECT_EQ(blocks, (std::vector<std::size_t>{1024, 1024, 952, 0}));
    if (target != "/dev/null") {
      EXPECT_TRUE(test::ReadBytes(target) == source);
      fs::remove(target);
    }
  }
}

}  // namespace
