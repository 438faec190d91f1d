// WindowsFileSystem on real files in a temporary directory.
#include <windows.h>

#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <functional>
#include <string>

#include "kit/files/file_system.h"
#include "kit/files/in_out_error.h"
#include "kit/files/windows/file_handles.h"
#include "support/file_bytes.h"
#include "support/temporary_directory.h"

namespace {

using kit::windows::FileHandle;

// Each test gets a fresh fixture, so it works in its own directory_ through its own system_, as
// the real system answers. Tests use ReadAll and WriteAll for the file access under test, and
// OpenElsewhere or direct system calls for what another program would do. FailureOf turns a raised
// error into text that can be compared. Locals of a test body, handles among them, are destroyed
// before directory_ is.
class WindowsFileAccessTest : public ::testing::Test {
 protected:
  // UTF-8 text, as the file access takes it. An empty name leaves a path that ends in the
  // separator, which FailuresHaveShortTexts relies on.
  std::string Path(const std::string& name) const {
    return test::TextOf(directory_.Path()) + "\\" + name;
  }
  // The same place in UTF-16 for direct system calls, so that the setup does not depend on the
  // conversions under test.
  std::wstring WidePath(const std::string& name) const {
    return directory_.Path().wstring() + L"\\" + test::PathOf(name).wstring();
  }
  // The whole content of a file, through the file access under test.
  std::string ReadAll(const std::string& path) {
    const kit::NativeFile file = system_->OpenForReading(path);
    // One byte more than the reported size: a 10-byte file is read into 11 bytes, 10 come, and the
    // text is cut to 10. Were the size reported too small, the extra byte would show in the
    // comparison. An empty file still gives a buffer of one byte.
    std::string bytes(static_cast<std::size_t>(system_->Size(file)) + 1, '\0');
    const std::size_t read = system_->Read(file, std::as_writable_bytes(std::span(bytes)));
    system_->Close(file);
    bytes.resize(read);
    return bytes;
  }
  void WriteAll(const std::string& path, const std::string& bytes) {
    const kit::NativeFile file = system_->CreateAlways(path);
    system_->Write(file, std::as_bytes(std::span(bytes)));
    system_->Close(file);
  }
  // Another program's handle on a file, with the access and sharing it chose.
  FileHandle OpenElsewhere(const std::wstring& path, DWORD access, DWORD share) {
    // OPEN_ALWAYS makes a missing file and opens an existing one without emptying it. The caller
    // must keep the returned handle for as long as the other program is to hold the file.
    FileHandle file(::CreateFileW(path.c_str(), access, share, nullptr, OPEN_ALWAYS,
                                  FILE_ATTRIBUTE_NORMAL, nullptr));
    EXPECT_TRUE(file) << "error " << ::GetLastError();
    return file;
  }
  // Only EInOutError becomes text; another kind of exception leaves the helper and fails the test.
  // Comparing with "no failure" by EXPECT_NE asks for an error without fixing its words.
  std::string FailureOf(const std::function<void()>& operation) {
    try {
      operation();
    } catch (const kit::EInOutError& failure) {
      return failure.what();
    }
    return "no failure";
  }

  // Declared before system_, so it is made first and destroyed last.
  test::TemporaryDirectory directory_;
  std::unique_ptr<kit::FileSystem> system_ = kit::CreateSystemFileSystem();
};

TEST_F(WindowsFileAccessTest, PathsOfMaxPathOrMoreAreUsedWholeNeverCutShort) {
  // A directory name that takes the path past MAX_PATH on its own.
  const std::string longName(200, 'd');
  // Without this prefix CreateDirectoryW refuses so long a path. The prefix also turns off the
  // system's tidying of paths, so what follows it must be a full path with backslashes.
  const std::wstring longDirectory = L"\\\\?\\" + WidePath(longName);
  ASSERT_TRUE(::CreateDirectoryW(longDirectory.c_str(), nullptr));
  const std::string file = Path(longName) + "\\" + std::string(120, 'f') + ".bin";
  ASSERT_GE(file.size(), std::size_t{MAX_PATH});
  // What the first MAX_PATH - 1 characters name: a file that must never be touched.
  const std::string cut = file.substr(0, MAX_PATH - 1);
  // MAX_PATH is 260, so this name has 259 characters and the system takes it as it is. It lies in
  // the same long directory, with fewer letters f in its name.
  WriteAll(cut, "the cut path");

  const std::string bytes = test::PatternBytes(3000, 7);
  WriteAll(file, bytes);
  EXPECT_EQ(ReadAll(file), bytes);
  // Reading back the long file proves little alone: if both writing and reading cut the path, the
  // bytes would still match. Then this file would hold them instead, the list would have one name,
  // and both identities would be equal.
  EXPECT_EQ(ReadAll(cut), "the cut path");
  EXPECT_EQ(system_->ListFiles(Path(longName)).size(), 2u);
  EXPECT_NE(system_->Identify(file), system_->Identify(cut));
}

// Windows checks sharing both ways: a new open must allow the access others already have, and they
// must allow the access it asks for.
TEST_F(WindowsFileAccessTest, SourcesShareReadingAndWritingBothWays) {
  const std::wstring path = WidePath("shared.txt");
  test::WriteBytes(directory_.Path() / "shared.txt", "0123456789");
  {
    // Another program writing to it does not keep the program from reading it.
    FileHandle writer = OpenElsewhere(path, GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE);
    // The writer is already there, so this open succeeds only if the source is opened with writing
    // shared. The block then ends the writer before the opposite order is tried.
    EXPECT_EQ(ReadAll(Path("shared.txt")), "0123456789");
  }
  // While the program reads it, another may still write to it.
  const kit::NativeFile source = system_->OpenForReading(Path("shared.txt"));
  FileHandle writer = OpenElsewhere(path, GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE);
  EXPECT_TRUE(writer);
  system_->Close(source);
}

// The new text is shorter than the old on purpose: written over it without emptying the file
// first, it would leave "new content". The reader stays open throughout, so the output must be
// opened with reading shared.
TEST_F(WindowsFileAccessTest, OutputIsCreatedOverAFileThatOthersShare) {
  const std::wstring path = WidePath("out.txt");
  test::WriteBytes(directory_.Path() / "out.txt", "old content");
  FileHandle reader = OpenElsewhere(path, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE);
  WriteAll(Path("out.txt"), "new");
  EXPECT_EQ(ReadAll(Path("out.txt")), "new");
}

TEST_F(WindowsFileAccessTest, FileLockedByAnotherProgramCannotBeOpened) {
  test::WriteBytes(directory_.Path() / "locked.txt", "x");
  // A share mode of 0 lets nobody else open the file while this handle lives, so the owner must
  // last until both attempts are made.
  FileHandle owner = OpenElsewhere(WidePath("locked.txt"), GENERIC_READ | GENERIC_WRITE, 0);
  EXPECT_EQ(FailureOf([&] { system_->OpenForReading(Path("locked.txt")); }), "File access denied");
  EXPECT_EQ(FailureOf([&] { system_->CreateAlways(Path("locked.txt")); }), "File access denied");
}

TEST_F(WindowsFileAccessTest, FailuresHaveShortTexts) {
  std::filesystem::create_directory(directory_.Path() / "folder");
  // A missing name in an existing directory and a missing directory are different errors of the
  // system, and each keeps its own text.
  EXPECT_EQ(FailureOf([&] { system_->OpenForReading(Path("missing.txt")); }), "File not found");
  EXPECT_EQ(FailureOf([&] { system_->OpenForReading(Path("absent\\a.txt")); }), "Path not found");
  EXPECT_EQ(FailureOf([&] { system_->CreateAlways(Path("absent\\a.txt")); }), "Path not found");
  // An empty output name: the path ends in the separator.
  EXPECT_NE(FailureOf([&] { system_->CreateAlways(Path("")); }), "no failure");
  EXPECT_NE(FailureOf([&] { system_->CreateAlways(Path("folder")); }), "no failure");
}

TEST_F(WindowsFileAccessTest, OnlyDiskFilesAreOpenedAsSources) {
  std::filesystem::create_directory(directory_.Path() / "folder");
  EXPECT_NE(FailureOf([&] { system_->OpenForReading(Path("folder")); }), "no failure");
  // The system has a device of this name, so the refusal is not a case of something missing.
  EXPECT_EQ(FailureOf([&] { system_->OpenForReading("\\\\.\\NUL"); }), "Not a regular file");

  // A pipe that nobody ever writes to fails at once; it would otherwise wait for ever.
  const std::wstring pipeName =
      L"\\\\.\\pipe\\plyweld-test-" + std::to_wstring(::GetCurrentProcessId());
  // An outbound pipe is one its client reads from, so it can be opened for reading just as a file
  // can. The process number in its name keeps test runs at the same time apart.
  FileHandle pipe(::CreateNamedPipeW(pipeName.c_str(), PIPE_ACCESS_OUTBOUND, PIPE_TYPE_BYTE, 1, 0,
                                     0, 0, nullptr));
  ASSERT_TRUE(pipe);
  EXPECT_EQ(
      FailureOf([&] { system_->OpenForReading(test::TextOf(std::filesystem::path(pipeName))); }),
      "Not a regular file");
}

TEST_F(WindowsFileAccessTest, IdentityFollowsTheFileNotTheName) {
  test::WriteBytes(directory_.Path() / "one.txt", "1");
  // The same content and size as one.txt, so neither can stand in for identity.
  test::WriteBytes(directory_.Path() / "two.txt", "1");
  ASSERT_TRUE(
      ::CreateHardLinkW(WidePath("link.txt").c_str(), WidePath("one.txt").c_str(), nullptr));
  const auto one = system_->Identify(Path("one.txt"));
  // Without this check two empty results would compare equal below and the test would pass with
  // nothing identified.
  ASSERT_TRUE(one.has_value());
  EXPECT_EQ(system_->Identify(Path("link.txt")), one);
  // A dot in the path and other letter case still lead to the same file.
  EXPECT_EQ(system_->Identify(Path(".\\ONE.TXT")), one);
  EXPECT_NE(system_->Identify(Path("two.txt")), one);
  EXPECT_EQ(system_->Identify(Path("none.txt")), std::nullopt);
}

TEST_F(WindowsFileAccessTest, ListsVisibleFilesAndSubdirectoriesApart) {
  struct Entry {
    std::string name;
    DWORD attributes;
    bool directory;
    bool listed;
  };
  const std::array<Entry, 7> entries = {{
      {"plain.txt", FILE_ATTRIBUTE_NORMAL, false, true},
      {"read-only.txt", FILE_ATTRIBUTE_READONLY, false, true},
      {"archive.txt", FILE_ATTRIBUTE_ARCHIVE, false, true},
      {"hidden.txt", FILE_ATTRIBUTE_HIDDEN, false, false},
      {"system.txt", FILE_ATTRIBUTE_SYSTEM, false, false},
      {"sub", FILE_ATTRIBUTE_NORMAL, true, true},
      {"hidden sub", FILE_ATTRIBUTE_HIDDEN, true, false},
  }};
  for (const Entry& entry : entries) {
    const std::filesystem::path path = directory_.Path() / entry.name;
    if (entry.directory) {
      std::filesystem::create_directory(path);
    } else {
      test::WriteBytes(path, "x");
    }
    // Attributes come after the content, since a file already read-only could not be written.
    ASSERT_TRUE(::SetFileAttributesW(path.c_str(), entry.attributes));
  }
  auto files = system_->ListFiles(test::TextOf(directory_.Path()));
  auto subdirectories = system_->ListSubdirectories(test::TextOf(directory_.Path()));
  // The order of a listing is not promised. One subdirectory is expected, so that list needs no
  // sorting.
  std::sort(files.begin(), files.end());
  EXPECT_EQ(files, (std::vector<std::string>{"archive.txt", "plain.txt", "read-only.txt"}));
  EXPECT_EQ(subdirectories, std::vector<std::string>{"sub"});
  // Windows does not delete a read-only file, so plain attributes are put back before the fixture
  // goes.
  for (const Entry& entry : entries) {
    ::SetFileAttributesW((directory_.Path() / entry.name).c_str(), FILE_ATTRIBUTE_NORMAL);
  }
}

TEST_F(WindowsFileAccessTest, NonAsciiNamesAreListedAndOpenedAgain) {
  // The last name starts with a character beyond U+FFFF, which takes two units in UTF-16 and four
  // bytes in UTF-8.
  const std::array<std::string, 3> names = {"\u00dcn\u00efc\u00f6d\u00e9.txt",
                                            "\u65e5\u672c\u8a9e.txt", "\U0001D11E clef.txt"};
  for (std::size_t index = 0; index < names.size(); ++index) {
    // Lengths of 1, 2 and 3 bytes tell the files apart, so a name that opened another file would
    // be noticed.
    WriteAll(Path(names[index]), std::string(index + 1, 'x'));
  }
  auto listed = system_->ListFiles(test::TextOf(directory_.Path()));
  std::sort(listed.begin(), listed.end());
  auto expected = std::vector<std::string>(names.begin(), names.end());
  std::sort(expected.begin(), expected.end());
  ASSERT_EQ(listed, expected);
  for (std::size_t index = 0; index < names.size(); ++index) {
    EXPECT_EQ(ReadAll(Path(names[index])), std::string(index + 1, 'x'));
    // The system's own name for it is the same.
    EXPECT_TRUE(std::filesystem::exists(directory_.Path() / test::PathOf(names[index])));
  }
}

TEST_F(WindowsFileAccessTest, CurrentDirectoryIsReportedAsTheSystemDoes) {
  std::filesystem::create_directory(directory_.Path() / "inner");
  const std::string inner = Path("inner");
  // The trailing separator is dropped from the answer, while a drive's root, further down, keeps
  // its own. The current directory belongs to the whole process, not to system_.
  EXPECT_EQ(system_->ChangeDirectory(inner + "\\"), inner);
  EXPECT_EQ(system_->CurrentDirectory(), inner);
  // The drive remembers it, as "X:" alone then means it.
  EXPECT_EQ(system_->CurrentDirectoryOfDrive(system_->DriveOf(inner)), inner);
  const std::string root = system_->DriveOf(inner);
  EXPECT_EQ(system_->ChangeDirectory(root), root);
  EXPECT_EQ(system_->CurrentDirectoryOfDrive(root), root);
  system_->ChangeDirectory(inner);
  // The machine may have other drives, so the test only looks for the one it stands on.
  const auto drives = system_->Drives();
  EXPECT_TRUE(std::any_of(drives.begin(), drives.end(),
                          [&](const kit::Drive& drive) { return drive.root == root; }));
}

// A flush that the system refuses raises, so that the run reports it and never says complete;
// a handle that may not write is one the system refuses to flush.
TEST_F(WindowsFileAccessTest, FlushPutsTheFileOnTheDeviceAndRaisesWhereTheSystemRefuses) {
  const std::string path = Path("flushed.bin");
  const kit::NativeFile output = system_->CreateAlways(path);
  // Enough for the copy's write-back to flush on the way.
  const std::string bytes = test::PatternBytes(5 << 20, 3);
  system_->Write(output, std::as_bytes(std::span(bytes)));
  // All three steps need the output still open, and an error raised by one of them fails the test.
  system_->WriteBack(output);
  system_->Flush(output);
  system_->FlushEntry(output, path);
  system_->Close(output);
  EXPECT_EQ(ReadAll(path), bytes);

  // The same file was flushed a moment ago, so the refusal can come only from this handle, opened
  // without write access.
  const kit::NativeFile reading = system_->OpenForReading(path);
  EXPECT_NE(FailureOf([&] { system_->Flush(reading); }), "no failure");
  system_->Close(reading);
}

}  // namespace
