// What the POSIX file access asks of the kernel to put a new file on the device: its data and
// size, then the directory that holds its entry; and where that directory cannot be opened, the
// whole file system that holds it.
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "kit/files/in_out_error.h"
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

// A flush that the kernel makes while the program goes on fails as one it waits for: a failure
// that comes back with its result is raised, never taken for a flush that is done. The kernel
// can flush no file of /proc, and says so.
TEST(PosixFlush, AFlushMadeWithoutWaitingRaisesTheFailureItEndsWith) {
  kit::posix::PosixFileSystem system;
  const kit::NativeFile file = system.OpenForReading("/proc/self/status");
  EXPECT_THROW(system.Flush(file), kit::EInOutError);
  if (!system.StartFlush(file)) {
    system.Close(file);
    GTEST_SKIP() << "this kernel makes no flush without waiting (io_uring refused)";
  }
  bool raised = false;
  // Bounded only so that a flush that never ends fails the test instead of hanging it.
  for (int asked = 0; asked < 20000; ++asked) {
    try {
      if (!system.Flushing(file)) break;
    } catch (const kit::EInOutError&) {
      raised = true;
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  EXPECT_TRUE(raised);
  system.Close(file);
}

}  // namespace
