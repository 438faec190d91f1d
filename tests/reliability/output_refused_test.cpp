// The output's file system stops taking bytes part-way: a small volume fills up, a device is
// always full, a file size limit is reached inside a block. The output keeps exactly what fitted,
// and every source that was not copied whole is named in a box; the run still completes.
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <functional>
#include <iostream>
#include <sstream>

#include "kit/headless/user.h"
#include "reliability/join_model.h"
#include "reliability/scoped_mount.h"
#include "reliability/window_checks.h"
#include "support/file_bytes.h"
#include "support/window_test.h"

namespace {

namespace fs = std::filesystem;
using test::WindowTest;

// Runs a body in a child process and returns what it wrote; the child's limits stay its own.
std::string OutputOfChild(const std::function<std::string()>& body) {
  int pipeEnds[2];
  if (::pipe(pipeEnds) != 0) throw std::runtime_error("no pipe");
  const pid_t child = ::fork();
  if (child == 0) {
    ::close(pipeEnds[0]);
    // A size limit would cut the child's own output too where that goes to a file.
    const int nowhere = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    ::dup2(nowhere, STDOUT_FILENO);
    ::dup2(nowhere, STDERR_FILENO);
    int status = 0;
    try {
      const std::string text = body();
      status = ::write(pipeEnds[1], text.data(), text.size()) == ssize_t(text.size()) ? 0 : 3;
    } catch (...) {
      status = 2;
    }
    ::_exit(status);
  }
  ::close(pipeEnds[1]);
  std::string text;
  char chunk[4096];
  for (ssize_t count; (count = ::read(pipeEnds[0], chunk, sizeof chunk)) > 0;) {
    text.append(chunk, static_cast<std::size_t>(count));
  }
  ::close(pipeEnds[0]);
  int status = 0;
  ::waitpid(child, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the child failed: " << status;
  return text;
}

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

  // The warnings of a run whose output took only its first bytes: every source with a byte
  // beyond them, in list order.
  std::vector<std::string> WarningsBeyond(std::size_t kept) const {
    std::vector<std::string> warnings;
    std::size_t end = 0;
    for (const auto& [name, bytes] : sources_) {
      end += bytes.size();
      if (!bytes.empty() && end > kept) warnings.push_back(WarningText(name, "open"));
    }
    return warnings;
  }

  // The boxes, the caption and the open files, one to a line.
  std::string Report(test::FaultyFileSystem& system) {
    std::ostringstream report;
    for (const auto& box : Boxes()) report << box.caption << ": " << box.text << "\n";
    report << Form().BitBtnCancel->Caption() << "\nopen files: " << system.OpenFiles() << "\n";
    return report.str();
  }

  std::string ExpectedReport(std::size_t kept) const {
    std::ostringstream report;
    for (const std::string& warning : WarningsBeyond(kept))
      report << "Warning: " << warning << "\n";
    report << reliability::kCompleteCaption << "\nopen files: 0\n";
    return report.str();
  }

  // Joins every source into the named output and reports the run.
  std::string JoinInto(const std::string& output) {
    test::FaultyFileSystem* faulty = nullptr;
    TFormMain& form = StartWindow([&](test::FaultyFileSystem& system) { faulty = &system; });
    kit::headless::TypeText(*form.EditNewFile, output);
    Join(Names());
    return Report(*faulty);
  }

  std::vector<std::pair<std::string, std::string>> sources_;
};

TEST_F(OutputRefusedTest, SmallVolumeFillsUp) {
  const auto volume = reliability::ScopedMount::SmallVolume(Directory() / "small", "16k");
  if (!volume.Failure().empty()) {
    GTEST_SKIP() << "cannot mount a tmpfs here (" << volume.Failure()
                 << "); it takes root with CAP_SYS_ADMIN";
  }
  const std::string report = JoinInto("small/joined");
  const std::string output = test::ReadBytes(Directory() / "small" / "joined");
  ASSERT_GT(output.size(), 0u);
  ASSERT_LT(output.size(), Joined().size());
  reliability::ExpectSameBytes(output, Joined().substr(0, output.size()));
  EXPECT_EQ(report, ExpectedReport(output.size()));
  for (const auto& [name, bytes] : sources_)
    EXPECT_TRUE(test::ReadBytes(Directory() / name) == bytes);
}

// Reached from the listed directory by enough "..": the path is used as typed.
TEST_F(OutputRefusedTest, FullDeviceTakesNothing) {
  if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full here";
  std::string up;
  for (auto part = Directory().begin(); part != Directory().end(); ++part) up += "../";
  const std::string report = JoinInto(up + "dev/full");
  EXPECT_EQ(report, ExpectedReport(0));
  EXPECT_TRUE(fs::is_character_file("/dev/full"));
}

// The limit falls inside the last block of a source: the part of it that fitted stays, and the
// box says the source was not copied whole. On one file system the kernel copies the blocks; onto
// another, they go through the buffer.
TEST_F(OutputRefusedTest, FileSizeLimitCutsABlockShort) {
  constexpr std::size_t kLimit = 2500;
  const auto volume = reliability::ScopedMount::SmallVolume(Directory() / "other", "1m");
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
    EXPECT_EQ(report, ExpectedReport(kLimit));
    reliability::ExpectSameBytes(test::ReadBytes(Directory() / output), Joined().substr(0, kLimit));
  }
}

}  // namespace
