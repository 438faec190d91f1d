// A new file in a directory that its user may write but not read, as a drop box is: the directory
// cannot be opened to put the new entry on the device, and the join still ends complete once the
// file system that holds it has been flushed whole.
#include <fcntl.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "kit/peers/headless/user.h"
#include "support/child_process.h"
#include "support/drop_box.h"
#include "support/file_bytes.h"
#include "support/window_test.h"

namespace {

namespace fs = std::filesystem;
using test::WindowTest;

TEST_F(WindowTest, AJoinIntoADropBoxEndsComplete) {
  const std::string a = MakeFile("a", 3000, 1);
  const std::string b = MakeFile("b", 5000, 2);
  // The user of the run lists and reads the sources.
  fs::permissions(Directory(), fs::perms(0755));
  const fs::path drop = Directory() / "drop";
  test::MakeDropBox(drop);

  const std::string report = test::OutputOfChild([&] {
    test::BecomeUnprivileged();
    if (::open(drop.c_str(), O_RDONLY | O_DIRECTORY) >= 0) return std::string("it can be read");
    TFormMain& form = StartWindow();
    kit::headless::TypeText(*form.EditNewFile, "drop/joined");
    Join({"a", "b"});
    std::ostringstream shown;
    for (const auto& box : Boxes()) shown << box.caption << ": " << box.text << "\n";
    shown << form.BitBtnCancel->Caption() << "\n";
    return shown.str();
  });
  test::OpenDropBox(drop);
  EXPECT_EQ(report, "Joining complete - close this window\n");
  EXPECT_TRUE(test::ReadBytes(drop / "joined") == a + b);
}

}  // namespace
