// What the POSIX file access asks of the kernel to put a new file on the device: its data and
// size, then the directory that holds its entry; and where that directory cannot be opened, the
// whole file system that holds it.
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "kit/files/posix/posix_file_system.h"
#include "support/child_process.h"
#include "support/drop_box.h"
#include "support/file_bytes.h"
#include "support/temporary_directory.h"

namespace {

namespace fs = std::filesystem;

// Records each call that puts a file on the device, with what it was asked of.
class TracedFileSystem : public kit::posix::PosixFileSystem {
 public:
  std::vector<std::string> Trace;

 protected:
  int SystemSync(int descriptor, Sync what) override {
    static const char* const names[] = {"write back", "data", "directory", "file system"};
    const fs::path opened = fs::read_symlink("/proc/self/fd/" + std::to_string(descriptor));
    Trace.push_back(std::string(names[static_cast<int>(what)]) + " " + opened.string());
    return PosixFileSystem::SystemSync(descriptor, what);
  }
};

TEST(PosixFlush, ANewFileIsFlushedWithItsDirectory) {
  test::TemporaryDirectory directory;
  const fs::path path = directory.Path() / "new";
  TracedFileSystem system;
  const kit::NativeFile file = system.CreateAlways(path.string());
  const std::string bytes = test::PatternBytes(5000, 1);
  system.Write(file, std::as_bytes(std::span(bytes)));
  system.Flush(file);
  system.FlushEntry(file, path.string());
  system.Close(file);
  EXPECT_EQ(system.Trace, (std::vector<std::string>{"data " + path.string(),
                                                    "directory " + directory.Path().string()}));
}

// A drop box: the directory may be written but not read, by the unprivileged user of a child.
TEST(PosixFlush, WhereTheDirectoryCannotBeOpenedItsFileSystemIsFlushed) {
  test::TemporaryDirectory directory;
  fs::permissions(directory.Path(), fs::perms(0755));
  const fs::path drop = directory.Path() / "drop";
  test::MakeDropBox(drop);
  const std::string trace = test::OutputOfChild([&] {
    test::BecomeUnprivileged();
    TracedFileSystem system;
    const kit::NativeFile file = system.CreateAlways((drop / "new").string());
    system.Flush(file);
    system.FlushEntry(file, (drop / "new").string());
    system.Close(file);
    std::string text;
    for (const std::string& call : system.Trace) text += call + "\n";
    return text;
  });
  test::OpenDropBox(drop);
  EXPECT_EQ(trace,
            "data " + (drop / "new").string() + "\nfile system " + (drop / "new").string() + "\n");
}

}  // namespace
