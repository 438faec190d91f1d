// Reading a file back from its device takes from the device what each read asks and no more:
// a slow device's read lasts as long as the pace allows, and no read the system enlarged holds
// the window, its bars or Cancel.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "kit/files/aligned_buffer.h"
#include "kit/files/file_system.h"
#include "support/device_reads.h"
#include "support/file_bytes.h"
#include "support/temporary_directory.h"

namespace {

// Written and put on the device, so that its pages in memory may be dropped.
void WriteToDevice(const std::filesystem::path& path, std::size_t size) {
  test::WriteBytes(path, test::PatternBytes(size, 3));
  const int descriptor = ::open(path.c_str(), O_RDONLY);
  ASSERT_GE(descriptor, 0);
  EXPECT_EQ(::fsync(descriptor), 0);
  ::close(descriptor);
}

TEST(ReadBackFromTheDevice, EachReadTakesWhatItAsksAndNoMore) {
  test::TemporaryDirectory directory;
  const std::filesystem::path path = directory.Path() / "joined";
  WriteToDevice(path, 8 << 20);
  const auto system = kit::CreateSystemFileSystem();
  kit::AlignedBuffer buffer(kit::FileSystem::kReadBackAlignment);
  const kit::NativeFile file = system->OpenForReadBack(test::TextOf(path));
  // Growing reads, as the pace makes them on a quick device; the system's read-ahead would
  // fetch several times the first, and megabytes ahead of the later ones.
  const std::size_t asked[] = {16 << 10, 64 << 10, 256 << 10, 1 << 20};
  long long fetched = 0;
  for (const std::size_t size : asked) {
    SCOPED_TRACE(size);
    const long long before = test::BytesReadFromDevices();
    ASSERT_EQ(system->Read(file, buffer.Get(size)), size);
    const long long bytes = test::BytesReadFromDevices() - before;
    EXPECT_LE(bytes, static_cast<long long>(size));
    fetched += bytes;
  }
  system->Close(file);
  if (fetched == 0) GTEST_SKIP() << "this directory's file system reads from no device (tmpfs)";
}

}  // namespace
