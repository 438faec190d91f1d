/*
 * Runs the join window on a headless desktop, where message boxes are recorded and answered from a
 * preset value, and checks when Join asks, what it asks and what the output is called. Most tests
 * fill the directory first, then start the window, select files and click Join; the window has to
 * start after the files are made, so that its list holds them. The answer must be set before the
 * click that needs it, and the boxes of one window add up over its clicks. To prove that going
 * back changes nothing, a snapshot of the window, the directory and the desktop is taken on both
 * sides of the click and compared whole.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "kit/peers/headless/headless_desktop.h"
#include "kit/peers/headless/user.h"
#include "support/file_bytes.h"
#include "support/split_names.h"
#include "support/window_test.h"

namespace {

using kit::MessageAnswer;
using kit::headless::ShownBox;
using test::SplitNames;
using test::WindowTest;
using Names = std::vector<std::string>;

// What a person sees of the window and around it, and what the directory holds.
struct Seen {
  // Height is kept so that a window resized for a run that was then refused shows up as a
  // difference.
  int height;
  bool selectionEnabled;
  bool joinEnabled;
  std::string total;
  std::string output;
  std::vector<bool> selection;
  std::string cancel;
  // Names only, sorted: a file created or removed by Join changes this, a file rewritten in place
  // does not.
  Names entries;
  std::vector<std::string> desktop;
  // The peer's pump count. Being part of the comparison, it requires that a refused join leaves
  // the count where it was.
  int looks;
  // Defaulted, so a field added to Seen is compared without further work, as long as its type has
  // an equality of its own.
  bool operator==(const Seen&) const = default;
};

class PartsWindowTest : public WindowTest {
 protected:
  // Parts of 1 KiB and more, a different pattern each.
  void MakeParts(const Names& names) {
    // The seed sets both size and pattern: the first file gets 1037 bytes, the second 1074, the
    // third 1111. A part left out or joined in the wrong order therefore shows in the output. The
    // count starts again with each call, so files made by two calls repeat the same contents.
    unsigned seed = 0;
    for (const std::string& name : names) {
      ++seed;
      MakeFile(name, 1000 + 37 * seed, seed);
    }
  }
  // The directory stays the current one, as the window left it.
  void EmptyDirectory() {
    for (const auto& entry : std::filesystem::directory_iterator(Directory())) {
      std::filesystem::remove_all(entry.path());
    }
  }
  Names Entries() const {
    Names names;
    for (const auto& entry : std::filesystem::directory_iterator(Directory())) {
      names.push_back(test::TextOf(entry.path().filename()));
    }
    // A directory iterator gives its entries in no set order; without sorting, two snapshots of
    // the same directory could differ.
    std::sort(names.begin(), names.end());
    return names;
  }
  // The values are matched to the fields of Seen by position. Total, output and cancel are all
  // strings, so swapping two of them would still compile. Needs a started window, whose form it
  // reads.
  Seen Look() {
    TFormMain& form = Form();
    return {form.Height(),
            form.PanelStart->Enabled(),
            form.BitBtnJoin->Enabled(),
            form.LabelSelAmount->Caption(),
            form.EditNewFile->Text(),
            form.FileListBox->Selection(),
            form.BitBtnCancel->Caption(),
            Entries(),
            kit::headless::Desktop().Calls(),
            Peer().PumpCount()};
  }
  // Checks with EXPECT throughout, so one wrong box reports all its differences at once. The
  // caller has to make sure the box exists before passing it.
  void ExpectQuestion(const ShownBox& box, const std::string& text) {
    EXPECT_TRUE(box.asks);
    EXPECT_EQ(box.text, text);
    EXPECT_EQ(box.caption, "Warning");
    EXPECT_EQ(box.icon, kit::MessageIcon::Exclamation);
    EXPECT_EQ(box.owner, FormMain);
  }
};

TEST_F(PartsWindowTest, JoinNamesWhatIsMissingAndGoesBackByDefaultWithNothingTouched) {
  // The cases differ in how the gap is known. With x02 and x03, x01 is named though no such file
  // is there, and x00 is not asked for. With video.mkv.001 alone, the parts after it are known
  // from the directory. In the set of twelve, part7 is the only gap, which takes counting by
  // number: as text, clip.part10 comes before clip.part2. The last case has no gap at all, only a
  // checksum list among the parts.
  const struct {
    const char* what;
    Names files;
    Names selected;
    std::string question;
  } cases[] = {
      {"a part between",
       {"clip.part1", "clip.part2", "clip.part3", "clip.part4"},
       {"clip.part1", "clip.part2", "clip.part4"},
       "Missing part: clip.part3. Join anyway?"},
      {"the first part, not listed",
       {"x02", "x03"},
       {"x02", "x03"},
       "Missing part: x01. Join anyway?"},
      {"parts that follow",
       {"video.mkv.001", "video.mkv.002", "video.mkv.003"},
       {"video.mkv.001"},
       "Missing parts: video.mkv.002, video.mkv.003. Join anyway?"},
      {"a part in the middle of twelve",
       {"clip.part1", "clip.part2", "clip.part3", "clip.part4", "clip.part5", "clip.part6",
        "clip.part7", "clip.part8", "clip.part9", "clip.part10", "clip.part11", "clip.part12"},
       {"clip.part1", "clip.part2", "clip.part3", "clip.part4", "clip.part5", "clip.part6",
        "clip.part8", "clip.part9", "clip.part10", "clip.part11", "clip.part12"},
       "Missing part: clip.part7. Join anyway?"},
      {"the first of a file manager's parts",
       {"video.mkv.002", "video.mkv.003"},
       {"video.mkv.002", "video.mkv.003"},
       "Missing part: video.mkv.001. Join anyway?"},
      {"a select-all that takes the checksum list in",
       {"clip.part1", "clip.part2", "clip.sfv"},
       {"clip.part1", "clip.part2", "clip.sfv"},
       "Checksum file selected as a part: clip.sfv. Join anyway?"},
  };
  for (const auto& example : cases) {
    SCOPED_TRACE(example.what);
    // Files of an earlier case would change the question: the set of twelve leaves clip.part3 and
    // later parts behind, and the last case, which selects clip.part1 and clip.part2, would then
    // have parts missing.
    EmptyDirectory();
    MakeParts(example.files);
    TFormMain& form = StartWindow();
    kit::headless::SelectFiles(*form.FileListBox, example.selected);
    // Taken after the selection, which itself changes the total and the name, so that only the
    // effect of the click is compared.
    const Seen before = Look();

    kit::headless::Click(*form.BitBtnJoin);

    // Fatal on a wrong count, because the next lines index the first box.
    ASSERT_EQ(Boxes().size(), 1u);
    ExpectQuestion(Boxes()[0], example.question);
    // No answer was set, so this also pins down that the peer answers Cancel unless told
    // otherwise.
    EXPECT_EQ(Boxes()[0].answer, MessageAnswer::Cancel);
    EXPECT_EQ(Look(), before);
    EXPECT_FALSE(kit::Application->Terminated());
  }
}

TEST_F(PartsWindowTest, JoinAnywayJoinsTheSelectedParts) {
  MakeParts({"clip.part1", "clip.part2", "clip.part3"});
  // part1 and part3 make 1037 + 1111 = 2148 bytes; the 1074 bytes of part2 must not be among them.
  const std::string joined =
      test::ReadBytes(Directory() / "clip.part1") + test::ReadBytes(Directory() / "clip.part3");
  TFormMain& form = StartWindow();
  kit::headless::SelectFiles(*form.FileListBox, {"clip.part1", "clip.part3"});
  kit::headless::Click(*form.BitBtnJoin);
  // The first click was answered Cancel. The window stays as it was, so the second click below can
  // use the same selection, and its box is added to this one.
  ASSERT_EQ(Boxes().size(), 1u);
  ASSERT_FALSE(std::filesystem::exists(Directory() / "clip"));

  // Asked again, and answered the other way, the run goes as it always did.
  Peer().Answer = MessageAnswer::Ok;
  kit::headless::Click(*form.BitBtnJoin);

  ASSERT_EQ(Boxes().size(), 2u);
  ExpectQuestion(Boxes()[1], "Missing part: clip.part2. Join anyway?");
  EXPECT_EQ(Boxes()[1].answer, MessageAnswer::Ok);
  EXPECT_EQ(form.BitBtnCancel->Caption(), "Joining complete - close this window");
  EXPECT_TRUE(Output("clip") == joined);
  // After a completed run the start panel stays disabled, unlike after going back, where it is as
  // before.
  EXPECT_FALSE(form.PanelStart->Enabled());
}

TEST_F(PartsWindowTest, AWholeSetOrASelectionThatIsNoSetMeetsNoQuestion) {
  // These selections must join at once. The contents are plain patterns, so the .MP4 and .jpg
  // names are judged by their numbers alone; the same chapter names with real first bytes do raise
  // a question in a later test. In the case with readme.txt, clip.part3 is there and not selected,
  // yet nothing is missing: the selection as a whole is no set, and the default name stays.
  const struct {
    const char* what;
    Names files;
    Names selected;
    std::string output;
  } cases[] = {
      {"a whole set",
       {"clip.part1", "clip.part2", "clip.part3"},
       {"clip.part1", "clip.part2", "clip.part3"},
       "clip"},
      {"split's whole set from 00", {"x00", "x01", "x02"}, {"x00", "x01", "x02"}, "x"},
      {"files of no set", {"a.txt", "b.txt", "c1"}, {"a.txt", "b.txt", "c1"}, "joinedfiles.txt"},
      {"a numbered photo alone",
       {"IMG_2024.jpg", "notes.txt"},
       {"IMG_2024.jpg"},
       "joinedfiles.txt"},
      {"a set and another file",
       {"clip.part2", "clip.part3", "readme.txt"},
       {"clip.part2", "readme.txt"},
       "joinedfiles.txt"},
      // split widens its numbers past x89, to x9000: one set in order.
      {"split past 90 parts", SplitNames(100), SplitNames(100), "x"},
      // Numbered files far from any start: files, not a set missing thousands of parts.
      {"two numbered photos",
       {"IMG_2024.jpg", "IMG_2025.jpg"},
       {"IMG_2024.jpg", "IMG_2025.jpg"},
       "joinedfiles.txt"},
      {"a camera's chapters",
       {"GX010042.MP4", "GX020042.MP4"},
       {"GX010042.MP4", "GX020042.MP4"},
       "joinedfiles.txt"},
      {"tracks from the fifth",
       {"track05.mp3", "track06.mp3", "track07.mp3", "track08.mp3"},
       {"track05.mp3", "track06.mp3", "track07.mp3", "track08.mp3"},
       "joinedfiles.txt"},
  };
  for (const auto& example : cases) {
    SCOPED_TRACE(example.what);
    EmptyDirectory();
    MakeParts(example.files);
    std::string joined;
    for (const std::string& name : example.selected) {
      // Adds the files in the order the case lists them, which is the order the output must have.
      // For split's 100 parts that puts x9000 right after x89.
      joined += test::ReadBytes(Directory() / name);
    }
    StartWindow();
    Join(example.selected);
    // The text after << is evaluated only when the check fails, and then there is a box, so
    // front() is not called on an empty list.
    EXPECT_TRUE(Boxes().empty()) << Boxes().front().text;
    EXPECT_EQ(Form().BitBtnCancel->Caption(), "Joining complete - close this window");
    EXPECT_TRUE(Output(example.output) == joined);
  }
}

TEST_F(PartsWindowTest, TheOutputIsNamedAfterTheSelectedPartsUntilTheUserTypesAName) {
  MakeParts({"clip.part1", "clip.part2", "clip.part3", "a", "b"});
  MakeParts({"video.001", "video.002", "movie.mkv.001", "movie.mkv.002"});
  // Gives the parts video.001 and video.002 the name video.mkv, where their own names would yield
  // only video. The name is taken although the size in the list differs from the parts' 1037 +
  // 1074 = 2111 bytes.
  test::WriteBytes(Directory() / "video.crc",
                   "filename=video.mkv\r\nsize=2000\r\ncrc32=0123ABCD\r\n");
  // A file of the set's own name is never proposed, so as not to be replaced.
  MakeParts({"taken.part1", "taken.part2", "taken"});
  TFormMain& form = StartWindow();
  // All steps run in one window, so each name has to replace the one before it, and a selection of
  // no set has to bring the default back. A single part, or a set with a gap such as part1 and
  // part3, is still enough for clip.
  const struct {
    Names selected;
    std::string output;
  } steps[] = {
      {{"clip.part1", "clip.part2", "clip.part3"}, "clip"},
      {{"a", "b"}, "joinedfiles.txt"},
      {{"clip.part2"}, "clip"},
      {{"movie.mkv.001", "movie.mkv.002"}, "movie.mkv"},
      {{"video.001", "video.002"}, "video.mkv"},
      {{"taken.part1", "taken.part2"}, "joinedfiles.txt"},
      {{"clip.part1", "clip.part3"}, "clip"},
      {{"a"}, "joinedfiles.txt"},
  };
  EXPECT_EQ(form.EditNewFile->Text(), "joinedfiles.txt");
  for (const auto& step : steps) {
    kit::headless::SelectFiles(*form.FileListBox, step.selected);
    EXPECT_EQ(form.EditNewFile->Text(), step.output) << step.selected.front();
  }
  // The names set so far came from the program; if they counted as typing, the proposals would
  // have stopped after the first.
  EXPECT_FALSE(form.EditNewFile->Typed());

  kit::headless::TypeText(*form.EditNewFile, "mine.bin");
  for (const auto& step : steps) {
    kit::headless::SelectFiles(*form.FileListBox, step.selected);
    EXPECT_EQ(form.EditNewFile->Text(), "mine.bin");
  }
  // Even typed back to the default, the name is the user's.
  kit::headless::TypeText(*form.EditNewFile, "joinedfiles.txt");
  // This selection gave clip in the first step, so an unchanged name shows that typing counts and
  // not whether the text differs from the default.
  kit::headless::SelectFiles(*form.FileListBox, {"clip.part1", "clip.part2", "clip.part3"});
  EXPECT_EQ(form.EditNewFile->Text(), "joinedfiles.txt");
  EXPECT_TRUE(Boxes().empty());
}

// Files that are each whole of their own kind, known by their first bytes: joined byte for byte
// they do not make one file of that kind, so Join asks first; going back creates nothing. Pieces
// cut as bytes (only the first begins as its kind does) and kinds that join into one meet no box.
TEST_F(PartsWindowTest, WholeFilesOfAKindAreJoinedOnlyWhenTheUserSaysSo) {
  // The length is given because the mark ends in a zero byte, which would otherwise end the string
  // early: 4 letters and 4 bytes make 8.
  const std::string rar("Rar!\x1A\x07\x01\x00", 8);
  const std::string zip("PK\x03\x04\x14\x00", 6);
  // Split into two literals because a hex escape takes every hex digit that follows: in one
  // literal, the f of ftyp would become part of \x18. Four bytes and eight letters make 12.
  const std::string mp4(
      "\x00\x00\x00\x18"
      "ftypmp42",
      12);
  const std::string pdf = "%PDF-1.7\n";
  const std::string sevenZip("7z\xBC\xAF\x27\x1C", 6);
  const std::string matroska("\x1A\x45\xDF\xA3", 4);
  const std::string png("\x89PNG\r\n\x1A\n", 8);
  const std::string jpeg("\xFF\xD8\xFF\xE0", 4);
  const std::string gguf = "GGUF";
  const std::string ts("\x47\x40\x00\x10", 4);
  const std::string mp3 = "ID3\x04";
  // The question depends on all the files: one notes.txt beside two RAR volumes is enough for no
  // box, and so is a second piece that does not begin with a mark. Files of one kind get that
  // kind's wording, while a zip with a PDF gets the general one.
  const struct {
    const char* what;
    std::vector<std::pair<std::string, std::string>> files;  // name and first bytes
    std::string question;                                    // empty: none
  } cases[] = {
      {"RAR volumes",
       {{"movie.part1.rar", rar}, {"movie.part2.rar", rar}, {"movie.part3.rar", rar}},
       "These 3 files are RAR archive volumes, each an archive of its own: joined byte for byte "
       "they do not make one archive. Join anyway?"},
      {"a camera's chapters",
       {{"GX010042.MP4", mp4}, {"GX020042.MP4", mp4}},
       "These 2 files are MP4 videos, each a video of its own: joined byte for byte they do not "
       "make one video. Join anyway?"},
      {"zip archives",
       {{"a.zip", zip}, {"b.zip", zip}},
       "These 2 files are zip archives, each an archive of its own: joined byte for byte they do "
       "not make one archive. Join anyway?"},
      {"a zip and a PDF",
       {{"a.zip", zip}, {"b.pdf", pdf}},
       "These 2 files are each a whole file of its own kind: joined byte for byte they do not "
       "make one file. Join anyway?"},
      // Every kind of the table asks, and none is named after the files.
      {"7z archives",
       {{"backup1.7z", sevenZip}, {"backup2.7z", sevenZip}},
       "These 2 files are 7z archives, each an archive of its own: joined byte for byte they do "
       "not make one archive. Join anyway?"},
      {"Matroska videos",
       {{"episode1.mkv", matroska}, {"episode2.webm", matroska}},
       "These 2 files are Matroska videos, each a video of its own: joined byte for byte they do "
       "not make one video. Join anyway?"},
      {"PNG images",
       {{"scan1.png", png}, {"scan2.png", png}},
       "These 2 files are PNG images, each an image of its own: joined byte for byte they do not "
       "make one image. Join anyway?"},
      {"JPEG images",
       {{"photo1.jpg", jpeg}, {"photo2.jpg", jpeg}},
       "These 2 files are JPEG images, each an image of its own: joined byte for byte they do not "
       "make one image. Join anyway?"},
      {"GGUF model shards",
       {{"model-00001-of-00002.gguf", gguf}, {"model-00002-of-00002.gguf", gguf}},
       "These 2 files are GGUF model files, each a model file of its own: joined byte for byte "
       "they do not make one model. Join anyway?"},
      {"RAR volumes and a text file",
       {{"movie.part1.rar", rar}, {"movie.part2.rar", rar}, {"notes.txt", "hello"}},
       ""},
      {"an archive cut as bytes",
       {{"archive.7z.001", "7z\xBC\xAF\x27\x1C"}, {"archive.7z.002", ""}},
       ""},
      {"a video cut as bytes", {{"video.mkv.001", "\x1A\x45\xDF\xA3"}, {"video.mkv.002", ""}}, ""},
      {"transport streams", {{"a.ts", ts}, {"b.ts", ts}}, ""},
      {"MP3 files", {{"a.mp3", mp3}, {"b.mp3", mp3}}, ""},
      {"text", {{"a.txt", "hello"}, {"b.txt", "world"}}, ""},
  };
  for (const auto& example : cases) {
    SCOPED_TRACE(example.what);
    EmptyDirectory();
    Names names;
    unsigned seed = 20;
    for (const auto& [name, first] : example.files) {
      // The mark comes first and the pattern after it, so a RAR volume here has 8 + 1500 bytes. A
      // file with an empty mark begins straight with its pattern, as a later piece of a cut file
      // would.
      test::WriteBytes(Directory() / name, first + test::PatternBytes(1500, ++seed));
      names.push_back(name);
    }
    TFormMain& form = StartWindow();
    kit::headless::SelectFiles(*form.FileListBox, names);
    // Whole files of a kind make no file of that kind to name the output after.
    if (!example.question.empty()) {
      EXPECT_EQ(form.EditNewFile->Text(), "joinedfiles.txt");
    }
    const Seen before = Look();
    kit::headless::Click(*form.BitBtnJoin);
    if (example.question.empty()) {
      EXPECT_TRUE(Boxes().empty()) << Boxes().front().text;
      EXPECT_EQ(form.BitBtnCancel->Caption(), "Joining complete - close this window");
      continue;
    }
    ASSERT_EQ(Boxes().size(), 1u);
    ExpectQuestion(Boxes()[0], example.question);
    EXPECT_EQ(Look(), before);
    // Asked again and answered OK, the run joins them as it always did.
    Peer().Answer = MessageAnswer::Ok;
    kit::headless::Click(*form.BitBtnJoin);
    // Put back so that the first click of the next case is again meant to be refused.
    Peer().Answer = MessageAnswer::Cancel;
    ASSERT_EQ(Boxes().size(), 2u);
    std::string joined;
    for (const std::string& name : names) joined += test::ReadBytes(Directory() / name);
    EXPECT_TRUE(Output() == joined);
  }
}

// A file that cannot be read when Join looks at the first bytes is left to the run, which names
// it in its own box: the look asks nothing of it.
TEST_F(PartsWindowTest, AFileGoneBeforeTheLookAtFirstBytesIsLeftToTheRun) {
  const std::string rar("Rar!\x1A\x07\x01\x00", 8);
  test::WriteBytes(Directory() / "movie.part1.rar", rar + test::PatternBytes(1500, 31));
  test::WriteBytes(Directory() / "movie.part2.rar", rar + test::PatternBytes(1500, 32));
  TFormMain& form = StartWindow();
  kit::headless::SelectFiles(*form.FileListBox, {"movie.part1.rar", "movie.part2.rar"});
  // Removed only after the selection, so the list and the selection still hold the name when Join
  // is clicked.
  std::filesystem::remove(Directory() / "movie.part2.rar");
  kit::headless::Click(*form.BitBtnJoin);
  std::vector<std::string> texts;
  for (const auto& box : Boxes()) texts.push_back(box.text);
  const std::string gone = WarningText("movie.part2.rar", "open");
  // Two equal boxes from the run and no question before them: with one file unreadable, the RAR
  // mark of the other does not lead to one.
  EXPECT_EQ(texts, (std::vector<std::string>{gone, gone}));
  EXPECT_EQ(form.BitBtnCancel->Caption(), "Joining complete - close this window");
  // The run goes on without the lost file, so the output is just the 1508 bytes of the first.
  EXPECT_TRUE(Output() == test::ReadBytes(Directory() / "movie.part1.rar"));
}

}  // namespace
