// The output's file system stops taking bytes part-way: a small volume fills up, a device is
// always full, a file size limit is reached inside a block. The output keeps exactly what fitted;
// it is named in a box, nothing more is tried, and the run ends failed, never "complete".
#include <sys/resource.h>

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <functional>
#include <iostream>
#include <sstream>
#include <utility>

#include "kit/peers/headless/user.h"
#include "support/child_process.h"
#include "support/file_bytes.h"
#include "support/scoped_mount.h"
#include "support/window_checks.h"
#include "support/window_test.h"

namespace {

namespace fs = std::filesystem;
using test::OutputOfChild;
using test::WindowTest;

class OutputRefusedTest : public WindowTest {
 protected:
  void SetUp() override {
    sources_ = {{"a", MakeFile("a", 3000, 1)},
                {"b", MakeFile("b", 0, 2)},
                {"c", MakeFile("c", 9000, 3)},
                {"d", MakeFile("d", 6100, 4)}};
  }

  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const auto& [name, bytes] : sources_) names.push_back(name);
    return names;
  }

  std::string Joined() const {
    std::string joined;
    for (const auto& [name, bytes] : sources_) joined += bytes;
    return joined;
  }

  // The boxes, the caption and the open files, one to a line.
  std::string Report(test::FaultyFileSystem& system) {
    std::ostringstream report;
    for (const auto& box : Boxes()) report << box.caption << ": " << box.text << "\n";
    report << Form().BitBtnCancel->Caption() << "\nopen files: " << system.OpenFiles() << "\n";
    return report.str();
  }

  // What a run shows whose output would not take all of the sources.
  std::string ExpectedReport(const std::string& output) const {
    std::ostringstream report;
    report << "Warning: " << WarningText(output, "create") << "\n"
           << "Exit: Joining failed!\nCancel\nopen files: 0\n";
    return report.str();
  }

  // Joins every source into the named output and reports the run.
  std::string JoinInto(const std::string& output,
                       const std::function<void(test::FaultyFileSystem&)>& prepare = {}) {
    test::FaultyFileSystem* faulty = nullptr;
    TFormMain& form = StartWindow([&](test::FaultyFileSystem& system) {
      faulty = &system;
      if (prepare) prepare(system);
    });
    kit::headless::TypeText(*form.EditNewFile, output);
    Join(Names());
    return Report(*faulty);
  }

  std::vector<std::pair<std::string, std::string>> sources_;
};

// The volume had room for the join when it began, until another program took it: 20 KiB of the
// 32 KiB are written elsewhere just before the output's first bytes.
TEST_F(OutputRefusedTest, SmallVolumeFillsUp) {
  const auto volume = test::ScopedMount::SmallVolume(Directory() / "small", "32k");
  if (!volume.Failure().empty()) {
    GTEST_SKIP() << "cannot mount a tmpfs here (" << volume.Failure()
                 << "); it takes root with CAP_SYS_ADMIN";
  }
  const std::string report = JoinInto("small/joined", [&](test::FaultyFileSystem& system) {
    system.BeforeOperation = [&, taken = false](test::FileOperation operation,
                                                const std::string&) mutable {
      if (operation != test::FileOperation::Write || std::exchange(taken, true)) return;
      test::WriteBytes(Directory() / "small" / "other", std::string(20480, 'o'));
    };
  });
  const std::string output = test::ReadBytes(Directory() / "small" / "joined");
  ASSERT_GT(output.size(), 0u);
  ASSERT_LT(output.size(), Joined().size());
  test::ExpectSameBytes(output, Joined().substr(0, output.size()));
  EXPECT_EQ(report, ExpectedReport("small/joined"));
  for (const auto& [name, bytes] : sources_)
    EXPECT_TRUE(test::ReadBytes(Directory() / name) == bytes);
}

// Reached from the listed directory by enough "..": the path is used as typed.
TEST_F(OutputRefusedTest, FullDeviceTakesNothing) {
  if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full here";
  std::string up;
  for (auto part = Directory().begin(); part != Directory().end(); ++part) up += "../";
  const std::string report = JoinInto(up + "dev/full");
  EXPECT_EQ(report, ExpectedReport(up + "dev/full"));
  EXPECT_TRUE(fs::is_character_file("/dev/full"));
}

// The limit falls inside the last block of a source: the part of it that fitted stays, and the
// box names the output. On one file system the kernel copies the blocks; onto another, they go
// through the buffer.
TEST_F(OutputRefusedTest, FileSizeLimitCutsABlockShort) {
  constexpr std::size_t kLimit = 2500;
  const auto volume = test::ScopedMount::SmallVolume(Directory() / "other", "1m");
  for (const std::string output : {"joinedfiles.txt", "other/joined"}) {
    SCOPED_TRACE(output);
    if (output == "other/joined" && !volume.Failure().empty()) {
      std::cout << "another file system left out: " << volume.Failure() << "\n";
      continue;
    }
    const std::string report = OutputOfChild([&] {
      const rlimit limit{kLimit, kLimit};
      if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) throw std::runtime_error("no limit");
      std::signal(SIGXFSZ, SIG_IGN);
      return JoinInto(output);
    });
    EXPECT_EQ(report, ExpectedReport(output));
    test::ExpectSameBytes(test::ReadBytes(Directory() / output), Joined().substr(0, kLimit));
  }
}

}  // namespace
