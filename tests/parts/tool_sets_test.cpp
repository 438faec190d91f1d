// Sets and lists written by the tools themselves (split, zip, 7z, rhash, cksfv, md5deep and
// coreutils' sums), with the program started on one of their files as a file manager's Open With
// starts it: what it selects, the name it proposes, what Join asks, the check's line, and that the
// joined file holds exactly the selected files' bytes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "kit/peers/headless/user.h"
#include "kit/widgets/start_operands.h"
#include "support/file_bytes.h"
#include "support/window_test.h"

namespace {

namespace fs = std::filesystem;
using test::WindowTest;
using Names = std::vector<std::string>;

// The bytes of the file that the tools cut, as "source" in the directory before each command.
const std::string& Source() {
  // Built on the first call and shared by reference afterwards, so Make and the last comparison
  // see the same bytes. The length decides how many parts the commands cut: 150000 / 40000 gives
  // three full parts and one of 30000, 150000 / 32000 gives four and one of 22000, and -n 5 gives
  // five of 30000. Another length would change the names and counts that the table expects.
  static const std::string bytes = test::PatternBytes(150000, 7);
  return bytes;
}

// A RAR 5 volume: the mark, a main header that says "volume" (and its number, after the first),
// then bytes of the archive.
std::string Rar5Volume(int number) {
  // The length is given because the mark ends in a zero byte, at which a plain literal would stop
  // and leave 7 of the 8 bytes.
  std::string bytes("Rar!\x1A\x07\x01\x00", 8);
  bytes += std::string(4, '\0');  // the header's CRC, which the program does not check
  const bool first = number == 1;
  // The leading byte counts the header's bytes after it: 3 for 01 00 01, and 4 once a volume
  // number is added. The flags are 1 for a volume and 3 when its number follows. Rar5Volume(3)
  // writes 04 01 00 03 02, as the numbers count from zero. The number must fit in 7 bits here,
  // since the format uses the top bit to say that another byte follows.
  bytes += first ? std::string("\x03\x01\x00\x01", 4)
                 : std::string("\x04\x01\x00\x03", 4) + static_cast<char>(number - 1);
  // The seed differs for each volume, so volumes joined in a wrong order give other bytes.
  return bytes + test::PatternBytes(5000, 40 + static_cast<unsigned>(number));
}

// A RAR 4 volume: the mark, then a main header of type 0x73 whose flags say "volume" (and "first
// volume" on the first).
std::string Rar4Volume(int number) {
  std::string bytes("Rar!\x1A\x07\x00", 7);
  // Two zero bytes take the place of the header's CRC, then comes the type. The explicit length
  // keeps the zeros.
  bytes += std::string("\x00\x00\x73", 3);
  // The flags are stored low byte first: 01 01 reads as 0x0101 on the first volume, 01 00 as
  // 0x0001 on the others.
  bytes += number == 1 ? std::string("\x01\x01", 2) : std::string("\x01\x00", 2);
  // The header's size, low byte first: 0x000D is 13, the sum of 2 CRC bytes, 1 type byte, 2 flag
  // bytes, 2 size bytes and the 6 zeros that follow.
  bytes += std::string("\x0D\x00", 2) + std::string(6, '\0');
  return bytes + test::PatternBytes(5000, 50 + static_cast<unsigned>(number));
}

// Lists as Windows writes them: a byte order mark first, and CRLF line ends.
constexpr const char* kAsWindowsWrites = " | sed 's/$/\\r/' | { printf '\\357\\273\\277'; cat; }";

// Every file of the directory, in split's order (bytes, as the C locale sorts them).
const Names kEveryFile = {"*"};

// The helpers have a fixed order within a case: EmptyDirectory, then Make, then FilesInSplitsOrder
// where the table asks for it, and only then the window. Once that is started, SelectedNames reads
// what it chose, and Joined works out the bytes that the output must have.
class ToolSetsTest : public WindowTest {
 protected:
  // Clears the contents but keeps the directory itself. The file joined in the case before goes
  // too, as it could otherwise pass for the new output.
  void EmptyDirectory() {
    // Uses remove_all because some cases leave a folder named other with parts in it.
    for (const auto& entry : fs::directory_iterator(Directory())) fs::remove_all(entry.path());
  }
  // Deletes source after the command, so that it is not there for the window to list or for
  // kEveryFile to count. A command must therefore leave a file named source behind, which is why
  // the debian.iso case moves the file back at its end.
  void Make(const std::string& command,
            const std::vector<std::pair<std::string, std::string>>& files) {
    test::WriteBytes(Directory() / "source", Source());
    for (const auto& [name, bytes] : files) test::WriteBytes(Directory() / name, bytes);
    // The cd and the command share one shell, so $PWD in a command is the test's directory. The
    // braces make rm wait for the whole command, and a failing step in a chain of && skips rm and
    // gives the line a nonzero status.
    const std::string line =
        "cd '" + Directory().string() + "' && { " + command + "; } && rm source";
    // ASSERT_EQ returns from the function it stands in, so Make has to return void.
    ASSERT_EQ(std::system(line.c_str()), 0) << command;
  }
  // Names compare byte by byte whatever the locale, which puts widened suffixes in cutting order:
  // x89 before x9000, and xyz before xzaaa. Folders are left out, but a checksum list would be
  // counted, so kEveryFile suits only cases without one.
  Names FilesInSplitsOrder() const {
    Names names;
    for (const auto& entry : fs::directory_iterator(Directory())) {
      if (entry.is_regular_file()) names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
  }
  // Walks the list box from top to bottom, so comparing the result checks the order as well as the
  // choice.
  Names SelectedNames() {
    Names names;
    for (int index = 0; index < Form().FileListBox->Count(); ++index) {
      if (Form().FileListBox->Selected(index)) names.push_back(Form().FileListBox->Items()[index]);
    }
    return names;
  }
  std::string Joined(const Names& names) const {
    std::string joined;
    for (const std::string& name : names) joined += test::ReadBytes(Directory() / name);
    return joined;
  }
};

// Runs each row from making its files to comparing the joined bytes. The checks in this body use
// EXPECT, so a wrong row does not keep the later ones from running.
TEST_F(ToolSetsTest, StartedOnOneOfItsFilesTheWholeSetIsSelectedNamedAskedAboutAndChecked) {
  // Gives video.mkv.001 to video.mkv.004. The commands pick these up as video.mkv.0*, a pattern
  // that the lists' own names, such as video.sha1, do not match.
  const std::string parts4 = "split -d -a 3 --numeric-suffixes=1 -b 40000 source video.mkv.";
  const struct {
    const char* what;
    // Two rows cut small enough to make split widen its suffixes. With -b 200 there are 750 parts:
    // 650 from xaa to xyz, then xzaaa onwards, so xzaab is the 652nd. With -d -b 1500 there are
    // 100 parts: x00 to x89, then x9000 to x9009. The command true does nothing, for rows whose
    // files the test writes itself.
    std::string command;   // run where "source" holds the file to cut
    // One name where the program must find the rest of the set, two where the files are no set,
    // such as a.zip and b.zip.
    Names startedOn;       // the names the program is started on
    // Left empty where nothing may be selected; such a row ends after the check of the Join
    // button.
    Names selected;        // in the list's order; kEveryFile: every file, in split's order
    // The rows expect joinedfiles.txt where the parts suggest no name, as with xaa or archive.z01.
    // A separator before the suffix is dropped: clip.aab gives clip, and chunk_02.bin gives
    // chunk.bin.
    std::string name;      // proposed for the new file
    std::string question;  // asked at Join, and answered OK; empty: none
    std::string said;      // the line of the checks after the run; empty: none
    // Stays false where the joined bytes are not those of source: archives, images, and the set
    // that lost xac. Those rows are compared only with the selected files put end to end.
    bool whole = false;    // the joined file is the file that was cut
    std::vector<std::pair<std::string, std::string>> files = {};  // written by the test first
  } cases[] = {
      {"split -n 5, its default letters, with md5sum -b's list",
       "split -n 5 source && md5sum -b x* >MD5SUMS",
       {"xac"},
       {"xaa", "xab", "xac", "xad", "xae"},
       "joinedfiles.txt",
       "",
       "Checked against MD5SUMS: the 5 parts match",
       true},
      {"split's letters after a name, with rhash's .sfv",
       "split -b 32000 source clip.mkv. && rhash --sfv clip.mkv.* >clip.sfv",
       {"clip.mkv.ac"},
       {"clip.mkv.aa", "clip.mkv.ab", "clip.mkv.ac", "clip.mkv.ad", "clip.mkv.ae"},
       "clip.mkv",
       "",
       "Checked against clip.sfv: the 5 parts match",
       true},
      {"split -a 3",
       "split -a 3 -b 32000 source clip.",
       {"clip.aab"},
       kEveryFile,
       "clip",
       "",
       "",
       true},
      {"split's letters widened past yz",
       "split -b 200 source",
       {"xzaab"},
       kEveryFile,
       "joinedfiles.txt",
       "",
       "",
       true},
      {"split -d --additional-suffix",
       "split -d --additional-suffix=.bin -b 32000 source chunk_",
       {"chunk_02.bin"},
       {"chunk_00.bin", "chunk_01.bin", "chunk_02.bin", "chunk_03.bin", "chunk_04.bin"},
       "chunk.bin",
       "",
       "",
       true},
      {"split -d past 90 parts",
       "split -d -b 1500 source",
       {"x9003"},
       kEveryFile,
       "x",
       "",
       "",
       true},
      {"split -d -a 3 with sha256sum's list",
       "split -d -a 3 -b 32000 source video.mkv. && sha256sum video.mkv.* >SHA256SUMS",
       {"video.mkv.002"},
       {"video.mkv.000", "video.mkv.001", "video.mkv.002", "video.mkv.003", "video.mkv.004"},
       "video.mkv",
       "",
       "Checked against SHA256SUMS: the 5 parts match",
       true},
      {"7z's volumes",
       "7z a -v20k -bd -bso0 arch.7z source",
       {"arch.7z.002"},
       kEveryFile,
       "arch.7z",
       "",
       ""},
      {"zip's volumes, started on the first",
       "zip -q -s 64k archive.zip source",
       {"archive.z01"},
       {"archive.z01", "archive.z02", "archive.zip"},
       "joinedfiles.txt",
       "These 3 files are the volumes of one zip archive: joined byte for byte they do not make "
       "one archive. Open archive.zip with an archiver instead. Join anyway?",
       ""},
      {"zip's volumes, started on the last",
       "zip -q -s 64k archive.zip source",
       {"archive.zip"},
       {"archive.z01", "archive.z02", "archive.zip"},
       "joinedfiles.txt",
       "These 3 files are the volumes of one zip archive: joined byte for byte they do not make "
       "one archive. Open archive.zip with an archiver instead. Join anyway?",
       ""},
      {"RAR's volumes",
       "true",
       {"movie.part2.rar"},
       {"movie.part1.rar", "movie.part2.rar", "movie.part3.rar"},
       "joinedfiles.txt",
       "These 3 files are the volumes of one RAR archive: joined byte for byte they do not make "
       "one archive. Open movie.part1.rar with an archiver instead. Join anyway?",
       "",
       false,
       {{"movie.part1.rar", Rar5Volume(1)},
        {"movie.part2.rar", Rar5Volume(2)},
        {"movie.part3.rar", Rar5Volume(3)}}},
      {"RAR's volumes in its older names",
       "true",
       {"movie.r00"},
       {"movie.r00", "movie.r01", "movie.rar"},
       "joinedfiles.txt",
       "These 3 files are the volumes of one RAR archive: joined byte for byte they do not make "
       "one archive. Open movie.rar with an archiver instead. Join anyway?",
       "",
       false,
       {{"movie.rar", Rar4Volume(1)}, {"movie.r00", Rar4Volume(2)}, {"movie.r01", Rar4Volume(3)}}},
      {"sha1sum's list as Windows writes it, started on a part",
       parts4 + " && sha1sum video.mkv.0*" + kAsWindowsWrites + " >video.sha1",
       {"video.mkv.002"},
       {"video.mkv.001", "video.mkv.002", "video.mkv.003", "video.mkv.004"},
       "video.mkv",
       "",
       "Checked against video.sha1: the 4 parts match",
       true},
      {"sha1sum's list as Windows writes it, started on the list",
       parts4 + " && sha1sum video.mkv.0*" + kAsWindowsWrites + " >video.sha1",
       {"video.sha1"},
       {"video.mkv.001", "video.mkv.002", "video.mkv.003", "video.mkv.004"},
       "video.mkv",
       "",
       "Checked against video.sha1: the 4 parts match",
       true},
      {"md5sum -b's list as Windows writes it",
       parts4 + " && md5sum -b video.mkv.0*" + kAsWindowsWrites + " >video.md5",
       {"video.md5"},
       {"video.mkv.001", "video.mkv.002", "video.mkv.003", "video.mkv.004"},
       "video.mkv",
       "",
       "Checked against video.md5: the 4 parts match",
       true},
      {"cksfv's list as Windows writes it",
       parts4 + " && cksfv video.mkv.0*" + kAsWindowsWrites + " >video.sfv",
       {"video.mkv.001"},
       {"video.mkv.001", "video.mkv.002", "video.mkv.003", "video.mkv.004"},
       "video.mkv",
       "",
       "Checked against video.sfv: the 4 parts match",
       true},
      {"sha256sum of absolute paths, started on the list",
       parts4 + " && sha256sum \"$PWD\"/video.mkv.0* >SHA256SUMS",
       {"SHA256SUMS"},
       {"video.mkv.001", "video.mkv.002", "video.mkv.003", "video.mkv.004"},
       "video.mkv",
       "",
       "Checked against SHA256SUMS: the 4 parts match",
       true},
      {"md5deep of absolute paths",
       parts4 + " && md5deep \"$PWD\"/video.mkv.0* >video.md5",
       {"video.mkv.003"},
       {"video.mkv.001", "video.mkv.002", "video.mkv.003", "video.mkv.004"},
       "video.mkv",
       "",
       "Checked against video.md5: the 4 parts match",
       true},
      {"sha256sum of the same parts in another folder",
       parts4 + " && mkdir other && cp video.mkv.0* other && "
                "sha256sum \"$PWD\"/other/video.mkv.0* >SHA256SUMS",
       {"video.mkv.002"},
       {"video.mkv.001", "video.mkv.002", "video.mkv.003", "video.mkv.004"},
       "video.mkv",
       "",
       "Could not use SHA256SUMS: it names files in another folder",
       true},
      {"started on a list of files in another folder",
       parts4 + " && mkdir other && cp video.mkv.0* other && "
                "sha256sum \"$PWD\"/other/video.mkv.0* >SHA256SUMS",
       {"SHA256SUMS"},
       {},
       "joinedfiles.txt",
       "",
       ""},
      {"rhash --bsd's CRC32 saved as .sfv",
       parts4 + " && rhash --bsd video.mkv.0* >video.sfv",
       {"video.sfv"},
       {"video.mkv.001", "video.mkv.002", "video.mkv.003", "video.mkv.004"},
       "video.mkv",
       "",
       "Checked against video.sfv: the 4 parts match",
       true},
      {"a download's list of the whole file beside its parts",
       "mv source debian.iso && sha256sum debian.iso >SHA256SUMS && "
       "split -d -a 3 --numeric-suffixes=1 -b 40000 debian.iso debian.iso. && "
       "mv debian.iso source",
       {"SHA256SUMS"},
       {"debian.iso.001", "debian.iso.002", "debian.iso.003", "debian.iso.004"},
       "debian.iso",
       "",
       "Checked against SHA256SUMS: the joined file matches",
       true},
      {"started on one of two lists, of two sets",
       "split -d -a 3 --numeric-suffixes=1 -b 40000 source a.bin. && cksfv a.bin.0* >a.sfv && "
       "split -d -a 3 --numeric-suffixes=1 -b 40000 source b.bin. && md5sum b.bin.0* >b.md5",
       {"a.sfv"},
       {"a.bin.001", "a.bin.002", "a.bin.003", "a.bin.004"},
       "a.bin",
       "",
       "Checked against a.sfv: the 4 parts match",
       true},
      {"a letter part gone that the list names",
       "split -n 5 source && md5sum -b x* >MD5SUMS && rm xac",
       {"xab"},
       {"xaa", "xab", "xad", "xae"},
       "joinedfiles.txt",
       "Missing part: xac. Join anyway?",
       "Checked against MD5SUMS: the 4 parts match"},
      {"two zip archives",
       "zip -q a.zip source && zip -q b.zip source",
       {"a.zip", "b.zip"},
       {"a.zip", "b.zip"},
       "joinedfiles.txt",
       "These 2 files are zip archives, each an archive of its own: joined byte for byte they do "
       "not make one archive. Join anyway?",
       ""},
      {"two 7z archives",
       "7z a -bd -bso0 a.7z source && 7z a -bd -bso0 b.7z source",
       {"a.7z", "b.7z"},
       {"a.7z", "b.7z"},
       "joinedfiles.txt",
       "These 2 files are 7z archives, each an archive of its own: joined byte for byte they do "
       "not make one archive. Join anyway?",
       ""},
      {"two PNG images",
       "convert -size 4x4 xc:red a.png && convert -size 4x4 xc:blue b.png",
       {"a.png", "b.png"},
       {"a.png", "b.png"},
       "joinedfiles.txt",
       "These 2 files are PNG images, each an image of its own: joined byte for byte they do not "
       "make one image. Join anyway?",
       ""},
  };
  for (const auto& example : cases) {
    SCOPED_TRACE(example.what);
    EmptyDirectory();
    Make(example.command, example.files);
    // Resolved before the window is started and Join runs, while the directory holds only what the
    // command made.
    const Names selected = example.selected == kEveryFile ? FilesInSplitsOrder() : example.selected;
    Names operands;
    for (const std::string& name : example.startedOn)
      operands.push_back((Directory() / name).string());
    TFormMain& form = StartWindow();
    kit::OpenOnOperands(*kit::Application, *form.DirectoryListBox, *form.FileListBox, operands);

    EXPECT_EQ(SelectedNames(), selected);
    EXPECT_EQ(form.EditNewFile->Text(), example.name);
    // Join must be enabled exactly when something is selected.
    EXPECT_EQ(form.BitBtnJoin->Enabled(), !selected.empty());
    if (selected.empty()) continue;
    // Read before the click, so the expected bytes are those the tools wrote.
    const std::string joined = Joined(selected);
    // Set before the click, because a question comes up and is answered while the click runs. Ok
    // lets the join go on even after a warning, so its output can be checked there too.
    Peer().Answer = kit::MessageAnswer::Ok;
    kit::headless::Click(*form.BitBtnJoin);

    Names texts;
    for (const auto& box : Boxes()) texts.push_back(box.text);
    // Compares the whole list, so an extra box fails the row just as a missing one does.
    EXPECT_EQ(texts, example.question.empty() ? Names{} : Names{example.question});
    EXPECT_EQ(form.BitBtnCancel->Caption(), "Joining complete - close this window");
    // A hidden label counts as no line, whatever its caption holds.
    EXPECT_EQ(form.LabelJoining->Visible() ? form.LabelJoining->Caption() : "", example.said);
    // Reports the missing file and goes on with the next row, where an ASSERT would end the whole
    // test.
    if (!fs::exists(Directory() / example.name)) {
      ADD_FAILURE() << "no " << example.name;
      continue;
    }
    // EXPECT_TRUE on the comparison keeps a failure from printing the contents of both files.
    EXPECT_TRUE(Output(example.name) == joined);
    // The check above follows the selection, whatever it is. This one shows that the selected
    // parts are the complete set, in the order they were cut.
    if (example.whole) {
      EXPECT_TRUE(Output(example.name) == Source());
    }
  }
}

}  // namespace
