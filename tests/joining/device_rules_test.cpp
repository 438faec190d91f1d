// The output's device as a run meets it, with stand-ins for the devices of real sticks and
// shares: one that is still busy with what it was given, one that fails once, one that is slow
// to flush, and one whose only failure is the result of the final flush. What the user must see
// is the same as on the real device: "Joining complete" only over a file the device holds, and
// otherwise the output named and "Joining failed!".
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "kit/files/in_out_error.h"
#include "kit/files/move_pace.h"
#include "kit/peers/headless/user.h"
#include "support/file_bytes.h"
#include "support/temporary_directory.h"
#include "support/window_test.h"

namespace {

using test::FileOperation;
using test::WindowTest;

constexpr const char* kComplete = "Joining complete - close this window";

class DeviceRulesTest : public WindowTest {
 protected:
  // The boxes the run showed, by their texts.
  std::vector<std::string> BoxTexts() {
    std::vector<std::string> texts;
    for (const auto& box : Boxes()) texts.push_back(box.text);
    return texts;
  }
  std::vector<std::string> Failed() {
    return {WarningText("joinedfiles.txt", "create"), "Joining failed!"};
  }
};

TEST_F(DeviceRulesTest, WhatTheUserSeesFollowsWhatTheDeviceDid) {
  const std::string a = MakeFile("a", 300 * 1024, 1);
  const std::string b = MakeFile("b", 200 * 1024, 2);
  const std::string output = FullPath("joinedfiles.txt");
  const auto failure = [] { return kit::EInOutError("I/O error 5", 5); };
  const struct {
    const char* device;
    std::function<void(test::FaultyFileSystem&)> prepare;
    bool complete;
  } cases[] = {
      {"busy with what it was given, until asked a few times",
       [](test::FaultyFileSystem& system) {
         auto asked = std::make_shared<int>(0);
         system.DeviceStillWriting = [asked] { return ++*asked % 4 != 0; };
       },
       true},
      {"fails to take what it was given, once",
       [&](test::FaultyFileSystem& system) {
         auto failed = std::make_shared<bool>(false);
         system.DeviceStillWriting = [] { return false; };
         system.BeforeOperation = [&, failed](FileOperation operation, const std::string& path) {
           if (operation != FileOperation::WriteBack || path != output || *failed) return;
           *failed = true;
           throw failure();
         };
       },
       false},
      {"slow to flush, flushing while the window looks at events",
       [](test::FaultyFileSystem& system) {
         auto asked = std::make_shared<int>(0);
         system.DeviceStartsFlush = [] { return true; };
         system.DeviceFlushing = [asked] { return ++*asked < 30; };
       },
       true},
      {"flushing without a fault until the flush's own result, which failed",
       [&](test::FaultyFileSystem& system) {
         auto asked = std::make_shared<int>(0);
         system.DeviceStartsFlush = [] { return true; };
         system.DeviceFlushing = [asked, &failure] {
           if (++*asked < 3) return true;
           throw failure();
         };
       },
       false},
      {"unable to flush without waiting, and the flush fails",
       [&](test::FaultyFileSystem& system) {
         system.DeviceStartsFlush = [] { return false; };
         system.BeforeOperation = [&](FileOperation operation, const std::string& path) {
           if (operation == FileOperation::Flush && path == output) throw failure();
         };
       },
       false},
  };
  for (const auto& example : cases) {
    SCOPED_TRACE(example.device);
    TFormMain& form = StartWindow(example.prepare);
    Join({"a", "b"});
    if (example.complete) {
      EXPECT_TRUE(BoxTexts().empty());
      EXPECT_EQ(form.BitBtnCancel->Caption(), kComplete);
      EXPECT_TRUE(Output() == a + b);
    } else {
      EXPECT_EQ(BoxTexts(), Failed());
      EXPECT_NE(form.BitBtnCancel->Caption(), kComplete);
      // What was written stays, and nothing but the sources' bytes in order.
      EXPECT_TRUE((a + b).starts_with(Output()));
    }
  }
}

// A device takes a small write in about the time of a large one: while it still writes what it
// was given, what is written meanwhile gathers, and it is given that whole once it is done, never
// while it still writes.
TEST_F(DeviceRulesTest, ADeviceStillWritingIsGivenNothingMoreUntilItIsDone) {
  const std::string a = MakeFile("a", 3 << 20, 3);
  const std::string output = FullPath("joinedfiles.txt");
  // The device is done with what it was given once a megabyte more has been written after it, or
  // the whole file: it decides by what it was given, never by time.
  constexpr std::uintmax_t kWrittenMeanwhile = 1 << 20;
  struct Give {
    std::uintmax_t size;
    bool deviceWasDone;
  };
  std::vector<Give> gives;
  std::uintmax_t givenAt = 0;
  bool saidDone = true;
  bool waitsForAll = false;
  StartWindow([&](test::FaultyFileSystem& system) {
    waitsForAll = system.WriteBackWaitsForAll();
    system.BeforeOperation = [&](FileOperation operation, const std::string& path) {
      if (operation != FileOperation::WriteBack || path != output) return;
      givenAt = std::filesystem::file_size(path);
      gives.push_back({givenAt, saidDone});
      saidDone = false;
    };
    system.DeviceStillWriting = [&] {
      const std::uintmax_t done = std::min<std::uintmax_t>(givenAt + kWrittenMeanwhile, a.size());
      const bool writing = std::filesystem::file_size(output) < done;
      if (!writing) saidDone = true;
      return writing;
    };
  });
  if (waitsForAll) {
    GTEST_SKIP() << "this system cannot tell whether the device still writes: its write-back "
                    "waits for all that gathered";
  }
  Join({"a"});
  EXPECT_TRUE(Output() == a);
  ASSERT_GE(gives.size(), 2u);
  for (std::size_t index = 1; index < gives.size(); ++index) {
    EXPECT_TRUE(gives[index].deviceWasDone) << "give " << index << " at " << gives[index].size;
    // What gathered while the device wrote went to it whole; at the end, all that was left.
    if (gives[index].size < a.size()) {
      EXPECT_GE(gives[index].size - gives[index - 1].size, kWrittenMeanwhile);
    }
  }
}

// Asking the device whether it still writes, and giving it what gathered, are calls to the
// system: on a volume kept in memory (tmpfs) there is no device and none is made; on a disk they
// are made once a look at most (every 8 ms) or once several megabytes have gathered, however
// small the moves.
TEST_F(DeviceRulesTest, TheDeviceIsToldOfTheOutputOnceALookAndNeverInMemory) {
#ifdef _WIN32
  GTEST_SKIP() << "Windows keeps no volume in memory alone, and its write-back waits for all";
#endif
  if (!std::filesystem::exists("/dev/shm") ||
      std::filesystem::space("/dev/shm").available < (64u << 20)) {
    GTEST_SKIP() << "no room in memory for the join";
  }
  test::TemporaryDirectory memory(std::filesystem::path("/dev/shm"));
  std::filesystem::create_directory_symlink(memory.Path(), Directory() / "memory");
  constexpr std::size_t kSize = 8 << 20;
  const struct {
    const char* volume;
    std::filesystem::path directory;
    const char* opened;  // the listed subdirectory the window opens, if any
  } cases[] = {
      {"tmpfs", memory.Path(), "memory"},
      {"the disk", Directory(), nullptr},
  };
  for (const auto& example : cases) {
    SCOPED_TRACE(example.volume);
    const std::string a = test::PatternBytes(kSize, 5), b = test::PatternBytes(kSize, 6);
    test::WriteBytes(example.directory / "a", a);
    test::WriteBytes(example.directory / "b", b);
    int given = 0;
    test::FaultyFileSystem* files = nullptr;
    TFormMain& form = StartWindow([&](test::FaultyFileSystem& system) {
      files = &system;
      // In memory, the system's own answer that there is no device; on the disk, a device that is
      // never busy, so that no move waits for it and every call is one the rule made.
      if (example.opened != nullptr) {
        system.DeviceStillWriting = nullptr;
        system.DeviceStartsFlush = nullptr;
      }
      system.BeforeOperation = [&](FileOperation operation, const std::string&) {
        if (operation == FileOperation::WriteBack) ++given;
      };
    });
    // Moves of 64 KiB: 256 of them, where a rule of every move would tell the device 256 times.
    kit::Application->SetPace(kit::MovePace::Fixed(64));
    if (example.opened != nullptr)
      kit::headless::OpenDirectory(*form.DirectoryListBox, example.opened);
    const auto start = std::chrono::steady_clock::now();
    Join({"a", "b"});
    const auto took = std::chrono::steady_clock::now() - start;

    ASSERT_EQ(form.BitBtnCancel->Caption(), kComplete);
    EXPECT_TRUE(test::ReadBytes(example.directory / "joinedfiles.txt") == a + b);
    if (example.opened != nullptr) {
      EXPECT_EQ(given, 0);
      EXPECT_EQ(files->DeviceAsked, 0);
    } else {
      EXPECT_GE(given, 1);
      // Asked and given once a look or once a megabyte, and the drain's last few at the end.
      const auto looks = static_cast<int>(took / std::chrono::milliseconds(8));
      EXPECT_LE(given + files->DeviceAsked, 2 * (looks + 1) + 2 * (2 * kSize >> 20) + 8)
          << "given " << given << ", asked " << files->DeviceAsked << ", in "
          << std::chrono::duration<double>(took).count() << " s";
    }
  }
}

}  // namespace
