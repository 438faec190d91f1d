// Parts cut by split and by hand, with the lists the checksum tools make of them: the window
// asks about what is missing or taken in, proposes the name they were cut from, and joins.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "kit/peers/headless/user.h"
#include "support/file_bytes.h"
#include "support/window_test.h"

namespace {

using kit::MessageAnswer;
using test::WindowTest;
using Names = std::vector<std::string>;

// Lets the real tools make the parts and lists, so that names, number widths and list formats are
// theirs. That needs a shell with split, md5sum, sha256sum, cksum and python3; a command that
// fails fails the test.
class RealPartSetTest : public WindowTest {
 protected:
  // Runs a command of the shell in the test's directory, where "source" holds 5000 bytes.
  void Make(const std::string& command) {
    // Written anew for each command, since the last one removed it. The 5000 bytes decide the
    // number of parts: 5 at 1000 bytes, 100 at 50, and 3 at 2000, the last of them 1000 long.
    test::WriteBytes(Directory() / "source", test::PatternBytes(5000, 7));
    // Joined by && so that the first step to fail gives the whole line a failing status. The
    // source goes last, before the window starts, so it is not listed beside its own parts.
    const std::string line = "cd '" + Directory().string() + "' && " + command + " && rm source";
    ASSERT_EQ(std::system(line.c_str()), 0) << command;
  }
  // The directory stays the current one, as the window left it.
  void EmptyDirectory() {
    for (const auto& entry : std::filesystem::directory_iterator(Directory())) {
      std::filesystem::remove_all(entry.path());
    }
  }
  // Keeps the order of the names given, so the caller has to pass them in the order the output
  // should have.
  std::string Joined(const Names& names) const {
    std::string joined;
    for (const std::string& name : names) joined += test::ReadBytes(Directory() / name);
    return joined;
  }
};

TEST_F(RealPartSetTest, PartsOfSplitAndOfDownloadsWithTheToolsLists) {
  // The cases differ in what reveals a missing part. For video.mkv.002 and clip.part7 there are
  // parts on both sides; clip.part11 and clip.part12 come after the last file present, so only the
  // list can name them; clip.mp4.01 is in the directory but not selected. x9001 has no list and is
  // found between x9000 and x9002, in numbers that split has widened. In the last case video.crc
  // turns the name video into video.mkv.
  const struct {
    const char* what;
    std::string command;
    Names selected;        // none: every part, as the list shows them
    std::string question;  // empty: none
    std::string output;
  } cases[] = {
      {"split -d -a 3, a part gone that SHA256SUMS lists",
       "split -d -a 3 -b 1000 source video.mkv. && sha256sum video.mkv.* >SHA256SUMS && "
       "rm video.mkv.002",
       {"video.mkv.000", "video.mkv.001", "video.mkv.003", "video.mkv.004"},
       "Missing part: video.mkv.002. Join anyway?",
       "video.mkv"},
      {"split -d -a 3, whole",
       "split -d -a 3 -b 1000 source video.mkv. && sha256sum video.mkv.* >SHA256SUMS",
       {"video.mkv.000", "video.mkv.001", "video.mkv.002", "video.mkv.003", "video.mkv.004"},
       "",
       "video.mkv"},
      {"split --numeric-suffixes=1, the md5sum list selected with them",
       "split --numeric-suffixes=1 -b 1000 source clip.mp4. && md5sum clip.mp4.* >clip.md5",
       {"clip.md5", "clip.mp4.01", "clip.mp4.02", "clip.mp4.03", "clip.mp4.04", "clip.mp4.05"},
       "Checksum file selected as a part: clip.md5. Join anyway?",
       "clip.mp4"},
      {"split --numeric-suffixes=1, the first part not selected",
       "split --numeric-suffixes=1 -b 1000 source clip.mp4. && md5sum clip.mp4.* >clip.md5",
       {"clip.mp4.02", "clip.mp4.03", "clip.mp4.04", "clip.mp4.05"},
       "Missing part: clip.mp4.01. Join anyway?",
       "clip.mp4"},
      {"hand-made part1 to part12, one gone that cksum listed",
       "for n in $(seq 12); do head -c 400 source >clip.part$n; done && "
       "cksum -a sha256 clip.part* >parts.sha256 && rm clip.part7",
       {"clip.part1", "clip.part2", "clip.part3", "clip.part4", "clip.part5", "clip.part6",
        "clip.part8", "clip.part9", "clip.part10", "clip.part11", "clip.part12"},
       "Missing part: clip.part7. Join anyway?",
       "clip"},
      {"hand-made parts, the last two listed by sha256sum --tag and not yet there",
       "for n in $(seq 12); do head -c 400 source >clip.part$n; done && "
       "sha256sum --tag clip.part* >parts.sha256 && rm clip.part11 clip.part12",
       {"clip.part1", "clip.part2", "clip.part3", "clip.part4", "clip.part5", "clip.part6",
        "clip.part7", "clip.part8", "clip.part9", "clip.part10"},
       "Missing parts: clip.part11, clip.part12. Join anyway?",
       "clip"},
      // Past 90 parts, split widens its numbers: x00 ... x89, then x9000 ... x9009.
      {"split -d past 90 parts, all of them, with sha256sum's list",
       "split -d -b 50 source x && sha256sum x* >SHA256SUMS",
       {},
       "",
       "x"},
      {"split -d past 90 parts, a widened one gone",
       "split -d -b 50 source x && rm x9001",
       {},
       "Missing part: x9001. Join anyway?",
       "x"},
      {"a file manager's parts and .crc",
       "split -d -a 3 --numeric-suffixes=1 -b 2000 source video. && "
       "printf 'filename=video.mkv\\r\\nsize=5000\\r\\ncrc32=%08X\\r\\n' "
       "$(python3 -c 'import sys, zlib; print(zlib.crc32(open(\"source\", \"rb\").read()))') "
       ">video.crc",
       {"video.001", "video.002", "video.003"},
       "",
       "video.mkv"},
  };
  for (const auto& example : cases) {
    SCOPED_TRACE(example.what);
    EmptyDirectory();
    Make(example.command);
    TFormMain& form = StartWindow();
    Names selected = example.selected;
    if (selected.empty()) {
      for (const std::string& name : form.FileListBox->Items()) {
        // The checksum list stays out, since selecting it would raise the question about a
        // checksum file. The rest is taken in list order, where x89 comes before x9000, as split
        // wrote them: 100 parts, or 99 once x9001 is gone.
        if (name != "SHA256SUMS") selected.push_back(name);
      }
    }
    // Read before the run from exactly what is selected. With clip.md5 in the selection, the
    // list's own bytes count too, ahead of the first part.
    const std::string joined = Joined(selected);
    kit::headless::SelectFiles(*form.FileListBox, selected);
    EXPECT_EQ(form.EditNewFile->Text(), example.output);
    // Set before the click for every case: where a question comes it is passed, where none is
    // expected the answer goes unused. Both kinds thus end in a completed join and share the
    // checks at the end.
    Peer().Answer = MessageAnswer::Ok;

    kit::headless::Click(*form.BitBtnJoin);

    if (example.question.empty()) {
      EXPECT_TRUE(Boxes().empty()) << Boxes().front().text;
    } else {
      // Fatal on a wrong count, since the box is indexed next; exactly one also means that the run
      // itself showed no box of its own.
      ASSERT_EQ(Boxes().size(), 1u);
      EXPECT_TRUE(Boxes()[0].asks);
      EXPECT_EQ(Boxes()[0].text, example.question);
    }
    EXPECT_EQ(form.BitBtnCancel->Caption(), "Joining complete - close this window");
    // Looks under the proposed name, so this also shows that the run wrote to the name the window
    // offered, gaps and all.
    EXPECT_TRUE(Output(example.output) == joined);
  }
}

}  // namespace
