// More names by which the output may be a selected source: a linked directory on the way, a hard
// link elsewhere, the selection made through a link, a relative link that climbs, a bind mount.
// Each is refused before anything is created or emptied.
#include <gtest/gtest.h>

#include <filesystem>
#include <iostream>

#include "kit/peers/headless/user.h"
#include "support/file_bytes.h"
#include "support/scoped_mount.h"
#include "support/window_checks.h"
#include "support/window_test.h"

namespace {

namespace fs = std::filesystem;
using test::WindowTest;

TEST_F(WindowTest, OutputThatReachesASelectedSourceByAnotherWayIsRefused) {
  const std::string a = MakeFile("a", 3000, 1);
  const std::string b = MakeFile("b", 500, 2);
  const std::string self = test::TextOf(Directory().filename());
  fs::create_directory(Directory() / "sub");
  fs::create_directory_symlink(Directory(), Directory() / "sub" / "linked");
  fs::create_hard_link(Directory() / "a", Directory() / "sub" / "hard");
  fs::create_symlink("a", Directory() / "link to a");
  fs::create_symlink("../" + self + "/b", Directory() / "sub" / "climbing");
  const auto bound = test::ScopedMount::Bind(Directory() / "sub", Directory() / "bound");
  const struct {
    const char* output;
    std::vector<std::string> selected;
  } cases[] = {
      {"sub/linked/a", {"a", "b"}}, {"sub/hard", {"a"}},        {"a", {"link to a", "b"}},
      {"sub/climbing", {"b"}},      {"bound/hard", {"b", "a"}},
  };
  for (const auto& example : cases) {
    SCOPED_TRACE(example.output);
    if (example.output == std::string("bound/hard") && !bound.Failure().empty()) {
      std::cout << "bind mount left out: " << bound.Failure() << "\n";
      continue;
    }
    test::FaultyFileSystem* faulty = nullptr;
    TFormMain& form = StartWindow([&](test::FaultyFileSystem& system) {
      faulty = &system;
      test::CapWrites(system);
    });
    form.EditNewFile->UserSetText(example.output);
    Join(example.selected);
    test::ExpectBoxes(Boxes(),
                      {{WarningText(example.output, "create"), "Warning"},
                       {"Joining failed!", "Exit", true, true}},
                      form);
    EXPECT_TRUE(test::ReadBytes(Directory() / "a") == a);
    EXPECT_TRUE(test::ReadBytes(Directory() / "b") == b);
    EXPECT_FALSE(fs::exists(Directory() / "joinedfiles.txt"));
    EXPECT_EQ(faulty->OpenFiles(), 0);
  }
}

// A selected source that has gone away by the time the output is created under its name, or the
// target of a selected link that has: the new output is then that source, and copying it into
// itself would never end. It is passed over with its box, and the output holds the rest.
TEST_F(WindowTest, OutputThatBecomesASelectedSourceIsNotCopiedIntoItself) {
  const std::string a = MakeFile("a", 3000, 1);
  MakeFile("x", 500, 2);
  MakeFile("target", 700, 3);
  fs::create_symlink("target", Directory() / "y link");
  const struct {
    const char* output;
    const char* gone;
    const char* source;
  } cases[] = {{"x", "x", "x"}, {"target", "target", "y link"}};
  for (const auto& example : cases) {
    SCOPED_TRACE(example.output);
    test::FaultyFileSystem* faulty = nullptr;
    TFormMain& form = StartWindow([&](test::FaultyFileSystem& system) {
      faulty = &system;
      test::CapWrites(system);
    });
    form.EditNewFile->UserSetText(example.output);
    kit::headless::SelectFiles(*form.FileListBox, {"a", example.source});
    fs::remove(Directory() / example.gone);
    Peer().ClearBoxes();
    kit::headless::Click(*form.BitBtnJoin);

    const std::string gone = WarningText(example.source, "open");
    test::ExpectBoxes(Boxes(), {{gone, "Warning"}, {gone, "Warning"}}, form);
    test::ExpectSameBytes(test::ReadBytes(Directory() / example.output), a);
    EXPECT_EQ(form.BitBtnCancel->Caption(), test::kCompleteCaption);
    EXPECT_EQ(faulty->OpenFiles(), 0);
  }
}

}  // namespace
