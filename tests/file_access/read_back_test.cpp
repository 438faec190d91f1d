// Reading a file back as its device holds it, on each system: any size comes whole through
// aligned units, the last read coming short at the end and the next one finding nothing, and a
// directory is refused.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "kit/files/aligned_buffer.h"
#include "kit/files/file_system.h"
#include "kit/files/in_out_error.h"
#include "support/file_bytes.h"
#include "support/temporary_directory.h"

namespace {

TEST(ReadBack, AFileOfAnySizeComesWholeThroughAlignedUnits) {
  test::TemporaryDirectory directory;
  const auto system = kit::CreateSystemFileSystem();
  constexpr std::size_t kUnit = kit::FileSystem::kReadBackAlignment;
  kit::AlignedBuffer buffer(kUnit);
  const std::size_t sizes[] = {0, 1, kUnit - 1, kUnit, kUnit + 1, 16 * kUnit, 1000000};
  for (const std::size_t size : sizes) {
    SCOPED_TRACE(size);
    const std::filesystem::path path = directory.Path() / ("file" + std::to_string(size));
    const std::string bytes = test::PatternBytes(size, static_cast<unsigned>(size));
    test::WriteBytes(path, bytes);
    const kit::NativeFile file = system->OpenForReadBack(test::TextOf(path));
    EXPECT_EQ(system->Size(file), static_cast<kit::ByteCount>(size));
    std::string read;
    for (;;) {
      const std::span<std::byte> unit = buffer.Get(16 * kUnit);
      const std::size_t count = system->Read(file, unit);
      read.append(reinterpret_cast<const char*>(unit.data()), count);
      if (count < unit.size()) break;
    }
    EXPECT_TRUE(read == bytes) << read.size() << " bytes read";
    system->Close(file);
  }
}

TEST(ReadBack, ADirectoryIsRefused) {
  test::TemporaryDirectory directory;
  const auto system = kit::CreateSystemFileSystem();
  EXPECT_THROW(system->OpenForReadBack(test::TextOf(directory.Path())), kit::EInOutError);
  EXPECT_THROW(system->OpenForReadBack(test::TextOf(directory.Path() / "missing")),
               kit::EInOutError);
}

}  // namespace
