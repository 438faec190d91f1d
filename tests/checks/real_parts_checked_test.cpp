// Parts cut by split and lists made by the checksum tools themselves, joined and checked as a
// person would: every tool's list is read and matched, a corrupted byte and a missing part are
// found, and the joined file is read back from the device of a slow stick, not from memory.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "kit/peers/headless/user.h"
#include "kit/widgets/application.h"
#include "support/device_reads.h"
#include "support/file_bytes.h"
#include "support/window_test.h"

namespace {

namespace fs = std::filesystem;
using test::WindowTest;

// What a shell command prints, run in a directory; its status in `status`.
std::string Shell(const fs::path& directory, const std::string& command, int& status) {
  const std::string line = "cd '" + directory.string() + "' && { " + command + "; } 2>&1";
  FILE* pipe = ::popen(line.c_str(), "r");
  if (pipe == nullptr) {
    status = -1;
    return {};
  }
  std::string text;
  char chunk[4096];
  for (std::size_t count; (count = std::fread(chunk, 1, sizeof chunk, pipe)) > 0;) {
    text.append(chunk, count);
  }
  status = ::pclose(pipe);
  return text;
}

void RunIn(const fs::path& directory, const std::string& command) {
  int status = 0;
  const std::string said = Shell(directory, command, status);
  ASSERT_EQ(status, 0) << command << ": " << said;
}

std::vector<std::string> PartNames(const fs::path& directory, const std::string& prefix) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(directory)) {
    const std::string name = entry.path().filename().string();
    if (name.starts_with(prefix)) names.push_back(name);
  }
  return names;
}

// A volume that a script of tests/support makes ("SCRIPT up STATE ARGUMENTS" prints its mount
// point), mounted for as long as this lives; `settings` go before the script, as variables of its
// environment.
struct ScriptedVolume {
  ScriptedVolume(const fs::path& directory, const std::string& settings, const std::string& name,
                 const std::string& arguments)
      : script(fs::path(PLYWELD_SOURCE_DIR) / "tests/support" / name),
        state(directory / (name + "-state")) {
    if (::geteuid() != 0) {
      skipped = name + " needs root";
      return;
    }
    int status = 0;
    // Built by appending: GCC 12 at -O3 takes "..." + std::string&& for an overlapping copy.
    std::string command = settings;
    command += " '";
    command += script.string() + "' up '" + state.string() + "' " + arguments;
    const std::string up = Shell(directory, command, status);
    if (WEXITSTATUS(status) == 77) {
      skipped = up;
    } else if (status != 0) {
      failed = up;
    } else {
      point = up.substr(0, up.find('\n'));
    }
  }
  ScriptedVolume(const ScriptedVolume&) = delete;
  ScriptedVolume& operator=(const ScriptedVolume&) = delete;
  ~ScriptedVolume() {
    int ignored = 0;
    std::string command = "'";
    command += script.string() + "' down '" + state.string() + "'";
    Shell("/", command, ignored);
  }
  operator const fs::path&() const { return point; }

  fs::path script, state, point;
  std::string skipped, failed;
};

// The slow stick of tests/support/slow-stick at 64 MB/s, mounted where desktops mount sticks.
struct SlowStick : ScriptedVolume {
  SlowStick(const fs::path& directory, const std::string& settings, const std::string& size)
      : ScriptedVolume(directory, settings, "slow-stick",
                       "64000000 '" + (directory / "fails").string() + "' " + size) {}
};

class RealPartsCheckedTest : public WindowTest {
 protected:
  // The file as it was before it was cut, from which the tools make their lists and split its
  // parts; it is then taken away, for the run to make it again.
  void MakeOriginal(const fs::path& directory, std::size_t size) {
    original_ = test::PatternBytes(size, 7);
    test::WriteBytes(directory / "clip.mkv", original_);
  }
  // Joins the parts into clip.mkv in the window's directory.
  void JoinParts(const std::vector<std::string>& parts) {
    kit::headless::TypeText(*Form().EditNewFile, "clip.mkv");
    Join(parts);
  }
  std::string original_;
};

TEST_F(RealPartsCheckedTest, TheListsOfEveryToolAreCheckedAgainstPartsCutBySplit) {
  const struct {
    const char* what;
    const char* cut;  // makes the parts of clip.mkv
    const char* partPrefix;
    const char* list;  // makes the list, with the original and its parts still there
    const char* said;
  } cases[] = {
      {"md5sum of parts with fixed-width numbers", "split -b 300000 -d -a 3 clip.mkv clip.mkv.",
       "clip.mkv.", "md5sum clip.mkv.* >MD5SUMS", "Checked against MD5SUMS: the 4 parts match"},
      {"sha256sum of the joined file", "split -b 300000 -d -a 3 clip.mkv clip.mkv.", "clip.mkv.",
       "sha256sum clip.mkv >SHA256SUMS", "Checked against SHA256SUMS: the joined file matches"},
      {"sha256sum --tag of both", "split -b 300000 -d -a 3 clip.mkv clip.mkv.", "clip.mkv.",
       "sha256sum --tag clip.mkv clip.mkv.* >clip.sha256",
       "Checked against clip.sha256: the joined file and the 4 parts match"},
      {"cksum -a sha512 of both", "split -b 300000 -d -a 3 clip.mkv clip.mkv.", "clip.mkv.",
       "cksum -a sha512 clip.mkv clip.mkv.* >clip.sha512",
       "Checked against clip.sha512: the joined file and the 4 parts match"},
      {"a file manager's .crc of the joined file", "split -b 300000 -d -a 3 clip.mkv clip.mkv.",
       "clip.mkv.",
       // Its CRC-32 from zlib by way of Python, written as file managers write it.
       "python3 -c 'import os, zlib; data = open(\"clip.mkv\", \"rb\").read(); "
       "print(\"filename=clip.mkv\\r\\nsize=%d\\r\\ncrc32=%08X\\r\" % (len(data), "
       "zlib.crc32(data)))' >clip.crc",
       "Checked against clip.crc: the joined file matches"},
      {"sha1sum of twelve hand-made parts numbered without padding",
       "split -n 12 --numeric-suffixes=1 -a 2 clip.mkv part && "
       "for f in part*; do n=${f#part}; mv \"$f\" \"clip.part${n#0}\"; done",
       "clip.part", "sha1sum -b clip.part* >clip.sha1",
       "Checked against clip.sha1: the 12 parts match"},
  };
  for (const auto& example : cases) {
    SCOPED_TRACE(example.what);
    for (const auto& entry : fs::directory_iterator(Directory())) fs::remove(entry.path());
    MakeOriginal(Directory(), 1000000);
    RunIn(Directory(), example.cut);
    RunIn(Directory(), example.list);
    fs::remove(Directory() / "clip.mkv");
    TFormMain& form = StartWindow();
    const std::vector<std::string> parts = PartNames(Directory(), example.partPrefix);
    ASSERT_GE(parts.size(), 4u);
    JoinParts(parts);
    EXPECT_TRUE(test::ReadBytes(Directory() / "clip.mkv") == original_);
    EXPECT_TRUE(Boxes().empty());
    EXPECT_EQ(form.BitBtnCancel->Caption(), "Joining complete - close this window");
    EXPECT_EQ(form.LabelJoining->Caption(), example.said);
  }
}

TEST_F(RealPartsCheckedTest, ACorruptedByteOrAMissingPartIsFound) {
  const struct {
    const char* what;
    const char* spoil;
    std::string question;            // asked before the run, and answered OK; empty: none
    std::vector<std::string> boxes;  // the files named
    const char* said;
  } cases[] = {
      {"a corrupted byte in one part",
       "printf X | dd of=clip.mkv.001 bs=1 seek=1000 conv=notrunc status=none",
       "",
       {"clip.mkv.001", "clip.mkv"},
       "Checked against SHA256SUMS: 2 files do not match"},
      {"a missing part, joined all the same",
       "rm clip.mkv.002",
       "Missing part: clip.mkv.002. Join anyway?",
       {"clip.mkv"},
       "Checked against SHA256SUMS: clip.mkv does not match"},
  };
  for (const auto& example : cases) {
    SCOPED_TRACE(example.what);
    for (const auto& entry : fs::directory_iterator(Directory())) fs::remove(entry.path());
    MakeOriginal(Directory(), 1000000);
    RunIn(Directory(), "split -b 300000 -d -a 3 clip.mkv clip.mkv.");
    RunIn(Directory(), "sha256sum clip.mkv clip.mkv.* >SHA256SUMS && rm clip.mkv");
    RunIn(Directory(), example.spoil);
    TFormMain& form = StartWindow();
    Peer().Answer = kit::MessageAnswer::Ok;
    JoinParts(PartNames(Directory(), "clip.mkv."));
    const std::size_t asked = example.question.empty() ? 0 : 1;
    ASSERT_EQ(Boxes().size(), asked + example.boxes.size() + 1);
    if (asked > 0) {
      EXPECT_EQ(Boxes()[0].text, example.question);
    }
    for (std::size_t index = 0; index < example.boxes.size(); ++index) {
      EXPECT_EQ(Boxes()[asked + index].text, "This file (" + FullPath(example.boxes[index]) +
                                                 ") does not match its checksum in SHA256SUMS.");
    }
    EXPECT_EQ(Boxes().back().text, "Joining failed!");
    EXPECT_EQ(form.LabelJoining->Caption(), example.said);
    EXPECT_TRUE(fs::exists(Directory() / "clip.mkv"));
  }
}

// The stick's device is a loop device over a memory disk, with direct I/O: what the joined file's
// reading back asks of it is counted as this process's reads from a device, which reads from
// memory are not.
TEST_F(RealPartsCheckedTest, TheJoinedFileIsReadBackFromTheStickNotFromMemory) {
  const SlowStick stick(Directory(), "", "64M");
  if (!stick.skipped.empty()) GTEST_SKIP() << stick.skipped;
  ASSERT_TRUE(stick.failed.empty()) << stick.failed;

  constexpr std::size_t kSize = 16 << 20;
  MakeOriginal(stick, kSize);
  RunIn(stick,
        "split -b 4M -d -a 3 clip.mkv clip.mkv. && sha256sum clip.mkv >SHA256SUMS && "
        "rm clip.mkv");
  TFormMain& form = StartWindow();
  form.DirectoryListBox->SetDirectory(test::TextOf(stick));
  // As the copy last looked at events; the flush after it writes and reads nothing.
  long long beforeReadBack = -1;
  Peer().OnPump = [&](int) {
    if (form.LabelJoining->Caption().starts_with("Joining file")) {
      beforeReadBack = test::BytesReadFromDevices();
    }
  };
  kit::headless::TypeText(*form.EditNewFile, "clip.mkv");
  Join(PartNames(stick, "clip.mkv."));
  const long long readBack = test::BytesReadFromDevices() - beforeReadBack;

  ASSERT_GE(beforeReadBack, 0);
  EXPECT_TRUE(Boxes().empty());
  // A stick: the joined file is read back once, for the list and for the bytes written alike.
  EXPECT_EQ(form.LabelJoining->Caption(),
            "Checked against SHA256SUMS: the joined file matches. Read back from the stick: the "
            "same bytes as the 4 files");
  EXPECT_GE(readBack, static_cast<long long>(kSize)) << "read back from memory, not the stick";
  EXPECT_LT(readBack, static_cast<long long>(2 * kSize)) << "read back twice";
}

// A stick sold as larger than it is: past its real size, what is written lands on earlier blocks.
// Parts on the disk joined onto it take it, flush and all, without a fault; only reading the
// joined file back finds that the stick gives back other bytes, and the run fails.
TEST_F(RealPartsCheckedTest, AStickThatHoldsLessThanItSaysFailsTheRun) {
  const SlowStick stick(Directory(), "SLOW_STICK_FAKE_CAPACITY=48M", "96M");
  if (!stick.skipped.empty()) GTEST_SKIP() << stick.skipped;
  ASSERT_TRUE(stick.failed.empty()) << stick.failed;
  RunIn(Directory(),
        "head -c 64M /dev/urandom >clip.mkv && split -b 16M -d -a 3 clip.mkv clip.mkv. && "
        "rm clip.mkv && ln -s '" +
            stick.point.string() + "' stick");
  TFormMain& form = StartWindow();
  kit::headless::TypeText(*form.EditNewFile, "stick/clip.mkv");
  Join(PartNames(Directory(), "clip.mkv."));

  const std::string output = FullPath("stick/clip.mkv");
  ASSERT_EQ(Boxes().size(), 2u) << (Boxes().empty() ? "" : Boxes()[0].text);
  // Other bytes, or none where the stick lost what the file system needs to find them.
  const std::string differs =
      "This file (" + output + ") does not read back from the stick as it was written: ";
  const std::string unread = "This file (" + output + ") can't be read back from the stick";
  EXPECT_TRUE(Boxes()[0].text.starts_with(differs) || Boxes()[0].text.starts_with(unread))
      << Boxes()[0].text;
  EXPECT_EQ(Boxes()[1].text, "Joining failed!");
  EXPECT_NE(form.BitBtnCancel->Caption(), "Joining complete - close this window");
}

// A share of another machine as SSHFS mounts it, served by sshd on the loopback: the joined file
// goes through ssh and is read back through it.
TEST_F(RealPartsCheckedTest, AJoinOntoAnSshfsShareIsReadBackFromIt) {
  const ScriptedVolume share(Directory(), "", "loopback-share", "");
  if (!share.skipped.empty()) GTEST_SKIP() << share.skipped;
  ASSERT_TRUE(share.failed.empty()) << share.failed;
  MakeOriginal(Directory(), 3 << 20);
  RunIn(Directory(), "split -b 1M -d -a 3 clip.mkv clip.mkv. && rm clip.mkv && ln -s '" +
                         share.point.string() + "' share");
  TFormMain& form = StartWindow();
  kit::headless::TypeText(*form.EditNewFile, "share/clip.mkv");
  Join(PartNames(Directory(), "clip.mkv."));

  EXPECT_TRUE(Boxes().empty()) << Boxes()[0].text;
  EXPECT_EQ(form.BitBtnCancel->Caption(), "Joining complete - close this window");
  EXPECT_EQ(form.LabelJoining->Caption(),
            "Read back from the share: the same bytes as the 3 files");
  EXPECT_TRUE(test::ReadBytes(share.state / "served/clip.mkv") == original_);
}

}  // namespace
