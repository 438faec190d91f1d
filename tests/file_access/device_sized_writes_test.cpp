// Writes to a device that takes each one slowly: while it still writes what it was given, the
// output gathers, and the device is given a large write at a time whatever the size of the
// moves, which stay small enough to keep the window's looks within a frame.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "kit/files/binary_file.h"
#include "kit/files/move_pace.h"
#include "support/faulty_file_system.h"
#include "support/file_bytes.h"
#include "support/temporary_directory.h"

namespace {

TEST(DeviceSizedWrites, ADeviceStillWritingIsGivenAMegabyteOrMoreAtATime) {
  test::TemporaryDirectory directory;
  const std::string bytes = test::PatternBytes(12 << 20, 3);
  const std::string sourcePath = test::TextOf(directory.Path() / "source");
  const std::string outputPath = test::TextOf(directory.Path() / "output");
  test::WriteBytes(sourcePath, bytes);
  test::FaultyFileSystem system(kit::CreateSystemFileSystem());
  // The device is done with what it was given once a megabyte more has been written after it:
  // it decides by what it was given, never by time, so that a slow run (under valgrind, on a
  // loaded machine) meets the same device. Each time it is given more, the output's size then,
  // and whether it had said that it was done with the write before.
  constexpr std::uintmax_t kWrittenMeanwhile = 1 << 20;
  struct Ask {
    std::uintmax_t size;
    bool deviceWasDone;
  };
  std::vector<Ask> asks;
  std::uintmax_t givenAt = 0;
  bool saidDone = true;
  system.BeforeOperation = [&](test::FileOperation operation, const std::string& path) {
    if (operation != test::FileOperation::WriteBack || path != outputPath) return;
    givenAt = std::filesystem::file_size(path);
    asks.push_back({givenAt, saidDone});
    saidDone = false;
  };
  system.DeviceStillWriting = [&] {
    const bool writing = std::filesystem::file_size(outputPath) < givenAt + kWrittenMeanwhile;
    if (!writing) saidDone = true;
    return writing;
  };

  kit::BinaryFile source;
  kit::BinaryFile output;
  source.Assign(system, sourcePath);
  source.OpenForReading();
  output.Assign(system, outputPath);
  output.Create();
  kit::MovePace pace;
  while (source.CopyBlocksTo(output, pace) != 0) {
  }
  output.Flush();
  output.Close();
  source.Close();

  EXPECT_TRUE(test::ReadBytes(outputPath) == bytes);
  ASSERT_GE(asks.size(), 2u);
  std::uintmax_t largest = 0;
  for (std::size_t index = 1; index < asks.size(); ++index) {
    EXPECT_TRUE(asks[index].deviceWasDone) << "ask " << index << " at " << asks[index].size;
    largest = std::max(largest, asks[index].size - asks[index - 1].size);
  }
  // What gathered while the device wrote went to it whole.
  EXPECT_GE(largest, kWrittenMeanwhile);
}

}  // namespace
