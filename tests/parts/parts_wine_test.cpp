// Numbered parts on the program's Win32 window: the question before a join with a part missing,
// answered by keys, its close button and OK, the question before a join of whole archive
// volumes, and the output's name taken from the parts.
#include <windows.h>

#include <filesystem>
#include <functional>

#include "support/wine/driver_fixture.h"
#include "support/wine/remote_window.h"

namespace driver {
namespace {

using PartsTest = GuiTest;

// A box that asks, as a person finds it.
struct Question {
  HWND box = nullptr;
  std::wstring caption;
  std::wstring text;
  HWND owner = nullptr;
  HWND ok = nullptr;
  HWND cancel = nullptr;
};

Question FindQuestion(const PlyweldWindow& window) {
  Question found;
  WaitUntil([&] {
    const std::vector<HWND> boxes = window.OpenBoxes();
    found.box = boxes.empty() ? nullptr : boxes.front();
    return found.box != nullptr;
  });
  if (found.box == nullptr) return found;
  found.caption = TextOf(found.box);
  found.owner = ::GetWindow(found.box, GW_OWNER);
  for (HWND control : Descendants(found.box)) {
    const std::wstring className = ClassOf(control);
    const std::wstring text = TextOf(control);
    if (::lstrcmpiW(className.c_str(), L"Static") == 0 && !text.empty()) found.text = text;
    if (::lstrcmpiW(className.c_str(), L"Button") != 0) continue;
    if (text == L"OK") found.ok = control;
    if (text == L"Cancel") found.cancel = control;
  }
  return found;
}

// Join pressed again, the question answered by OK: the run ends complete with no other box.
void JoinOnOk(PlyweldWindow& window) {
  window.Click(window.JoinButton());
  const Question asked = FindQuestion(window);
  ASSERT_NE(asked.ok, nullptr);
  ClickCentre(asked.ok);
  ASSERT_TRUE(WaitUntil([&] { return !::IsWindow(asked.box) || !::IsWindowVisible(asked.box); }));
  bool finished = false;
  const auto boxes = window.AnswerBoxesUntilComplete(finished);
  ASSERT_TRUE(finished);
  EXPECT_TRUE(boxes.empty());
}

TEST_F(PartsTest, TheQuestionGoesBackOnEscEnterAndItsCloseButtonAndJoinsOnOk) {
  const std::string first = Pattern(3000, 1), third = Pattern(1000, 3);
  MakeFile(L"clip.part1", first);
  MakeFile(L"clip.part2", Pattern(3000, 2));
  MakeFile(L"clip.part3", third);
  PlyweldWindow window = Start();
  window.SelectFiles({L"clip.part1", L"clip.part3"});
  ASSERT_TRUE(WaitUntil([&] { return TextOf(window.SelectedLabel()) == L"Seleted 4000 bytes"; }));
  EXPECT_TRUE(WaitUntil([&] { return TextOf(window.NameEdit()) == L"clip"; }));

  const struct {
    const char* what;
    std::function<void(const Question&)> answer;
  } goingBack[] = {
      {"Esc", [](const Question& asked) { PressKey(FocusOf(asked.box), VK_ESCAPE); }},
      {"Enter", [](const Question& asked) { PressKey(FocusOf(asked.box), VK_RETURN); }},
      {"the close button",
       [](const Question& asked) { ::PostMessageW(asked.box, WM_SYSCOMMAND, SC_CLOSE, 0); }},
  };
  for (const auto& example : goingBack) {
    SCOPED_TRACE(example.what);
    window.Click(window.JoinButton());
    const Question asked = FindQuestion(window);
    ASSERT_NE(asked.box, nullptr);
    EXPECT_EQ(asked.caption, L"Warning");
    EXPECT_EQ(asked.text, L"Missing part: clip.part2. Join anyway?");
    EXPECT_EQ(asked.owner, window.Handle());
    ASSERT_NE(asked.ok, nullptr);
    ASSERT_NE(asked.cancel, nullptr);
    // Cancel is the default, and where the keys go.
    EXPECT_EQ(FocusOf(asked.box), asked.cancel);
    EXPECT_TRUE(::GetWindowLongW(asked.cancel, GWL_STYLE) & BS_DEFPUSHBUTTON);

    example.answer(asked);

    ASSERT_TRUE(WaitUntil([&] { return window.OpenBoxes().empty(); }));
    ASSERT_TRUE(WaitUntil([&] { return ::IsWindowEnabled(window.JoinButton()) != FALSE; }));
    EXPECT_EQ(ClientSize(window.Handle()).cy, 209);
    EXPECT_EQ(TextOf(window.CancelButton()), L"Cancel");
    EXPECT_FALSE(std::filesystem::exists(Directory() / L"clip"));
  }

  JoinOnOk(window);
  EXPECT_EQ(ReadFile(L"clip"), first + third);
  window.Click(window.CancelButton());
  EXPECT_EQ(ExitCode(), 0);
}

// Files that are each a whole archive volume, known by their first bytes: Join asks first, Cancel
// by default and going back with nothing written; OK joins.
TEST_F(PartsTest, WholeArchiveVolumesAreJoinedOnlyOnceTheUserSaysSo) {
  const std::string rar("Rar!\x1A\x07\x01\x00", 8);
  const std::string first = rar + Pattern(2000, 1), second = rar + Pattern(1000, 2);
  MakeFile(L"movie.part1.rar", first);
  MakeFile(L"movie.part2.rar", second);
  PlyweldWindow window = Start();
  window.SelectFiles({L"movie.part1.rar", L"movie.part2.rar"});
  ASSERT_TRUE(WaitUntil([&] { return TextOf(window.SelectedLabel()) == L"Seleted 3016 bytes"; }));
  // Joined, they make no archive to name the output after.
  EXPECT_EQ(TextOf(window.NameEdit()), L"joinedfiles.txt");

  window.Click(window.JoinButton());
  const Question asked = FindQuestion(window);
  ASSERT_NE(asked.box, nullptr);
  EXPECT_EQ(asked.caption, L"Warning");
  EXPECT_EQ(asked.text,
            L"These 2 files are RAR archive volumes, each an archive of its own: joined byte for "
            L"byte they do not make one archive. Join anyway?");
  EXPECT_EQ(asked.owner, window.Handle());
  EXPECT_EQ(FocusOf(asked.box), asked.cancel);
  PressKey(FocusOf(asked.box), VK_ESCAPE);
  ASSERT_TRUE(WaitUntil([&] { return window.OpenBoxes().empty(); }));
  ASSERT_TRUE(WaitUntil([&] { return ::IsWindowEnabled(window.JoinButton()) != FALSE; }));
  EXPECT_FALSE(std::filesystem::exists(Directory() / L"joinedfiles.txt"));

  JoinOnOk(window);
  EXPECT_EQ(ReadFile(L"joinedfiles.txt"), first + second);
  window.Click(window.CancelButton());
  EXPECT_EQ(ExitCode(), 0);
}

// One file of a set dropped on the program alone, as Explorer starts it: split's letters and zip's
// volumes open whole, in order. The volumes then meet their box, which Esc leaves and OK passes.
TEST_F(PartsTest, OneFileOfALetterSetOrOfZipsVolumesDroppedAloneOpensTheWholeSet) {
  std::string letters;
  for (const wchar_t* name : {L"xaa", L"xab", L"xac", L"xad", L"xae"}) {
    const std::string bytes = Pattern(1000, static_cast<unsigned>(letters.size() + 1));
    MakeFile(name, bytes);
    letters += bytes;
  }
  std::filesystem::create_directory(Directory() / L"zip");
  // zip's first volume begins with the mark of a split archive; the others go on its bytes.
  const std::string first = std::string("PK\x07\x08PK\x03\x04", 8) + Pattern(1992, 11);
  const std::string second = Pattern(2000, 12), last = Pattern(700, 13);
  MakeFile(L"zip\\archive.z01", first);
  MakeFile(L"zip\\archive.z02", second);
  MakeFile(L"zip\\archive.zip", last);

  PlyweldWindow window = Start(L"\"" + FullPath(L"xac") + L"\"");
  ASSERT_TRUE(WaitUntil([&] { return TextOf(window.SelectedLabel()) == L"Seleted 5000 bytes"; }))
      << "the label says " << ::testing::PrintToString(TextOf(window.SelectedLabel()));
  EXPECT_EQ(TextOf(window.NameEdit()), L"joinedfiles.txt");
  window.Click(window.JoinButton());
  bool finished = false;
  EXPECT_TRUE(window.AnswerBoxesUntilComplete(finished).empty());
  ASSERT_TRUE(finished);
  EXPECT_EQ(ReadFile(L"joinedfiles.txt"), letters);
  window.Click(window.CancelButton());
  EXPECT_EQ(ExitCode(), 0);

  PlyweldWindow volumes = Start(L"\"" + FullPath(L"zip\\archive.z02") + L"\"");
  ASSERT_TRUE(WaitUntil([&] { return TextOf(volumes.SelectedLabel()) == L"Seleted 4700 bytes"; }))
      << "the label says " << ::testing::PrintToString(TextOf(volumes.SelectedLabel()));
  EXPECT_EQ(TextOf(volumes.NameEdit()), L"joinedfiles.txt");
  volumes.Click(volumes.JoinButton());
  const Question asked = FindQuestion(volumes);
  ASSERT_NE(asked.box, nullptr);
  EXPECT_EQ(asked.text,
            L"These 3 files are the volumes of one zip archive: joined byte for byte they do not "
            L"make one archive. Open archive.zip with an archiver instead. Join anyway?");
  EXPECT_EQ(FocusOf(asked.box), asked.cancel);
  PressKey(FocusOf(asked.box), VK_ESCAPE);
  ASSERT_TRUE(WaitUntil([&] { return volumes.OpenBoxes().empty(); }));
  ASSERT_TRUE(WaitUntil([&] { return ::IsWindowEnabled(volumes.JoinButton()) != FALSE; }));
  EXPECT_FALSE(std::filesystem::exists(Directory() / L"zip" / L"joinedfiles.txt"));

  JoinOnOk(volumes);
  EXPECT_EQ(ReadFile(L"zip\\joinedfiles.txt"), first + second + last);
  volumes.Click(volumes.CancelButton());
  EXPECT_EQ(ExitCode(), 0);
}

// The edit reports the program's own texts as changes too: they must not count as typing.
TEST_F(PartsTest, TheOutputsNameFollowsTheSelectionUntilTheUserTypesOne) {
  MakeFile(L"a.bin", Pattern(10, 1));
  MakeFile(L"video.mkv.001", Pattern(10, 2));
  MakeFile(L"video.mkv.002", Pattern(10, 3));
  PlyweldWindow window = Start();
  const auto nameBecomes = [&](const std::wstring& name) {
    return WaitUntil([&] { return TextOf(window.NameEdit()) == name; });
  };
  window.SelectFiles({L"video.mkv.001", L"video.mkv.002"});
  EXPECT_TRUE(nameBecomes(L"video.mkv"));
  window.SelectFiles({L"a.bin"});
  EXPECT_TRUE(nameBecomes(L"joinedfiles.txt"));
  window.SelectFiles({L"video.mkv.002"});
  EXPECT_TRUE(nameBecomes(L"video.mkv"));

  window.TypeName(L"mine");
  ASSERT_TRUE(nameBecomes(L"mine"));
  window.SelectFiles({L"a.bin"});
  window.SelectFiles({L"video.mkv.001", L"video.mkv.002"});
  ASSERT_TRUE(WaitUntil([&] { return TextOf(window.SelectedLabel()) == L"Seleted 20 bytes"; }));
  EXPECT_EQ(TextOf(window.NameEdit()), L"mine");
}

}  // namespace
}  // namespace driver
