/*
 * Drives the window on headless peers: a test starts it, selects files and presses Join, then
 * compares the boxes shown and the bytes on disk with those it expects.
 */
#include "support/window_test.h"

#include "kit/peers/headless/user.h"
#include "support/file_bytes.h"

namespace test {

TFormMain& WindowTest::StartWindow() {
  return StartWindow([](FaultyFileSystem&) {});
}

TFormMain& WindowTest::StartWindow(const std::function<void(FaultyFileSystem&)>& prepare) {
  return CreateWindow(prepare);
}

std::string WindowTest::WarningText(const std::string& name, const std::string& verb) const {
  return "This file (" + FullPath(name) + ") can't " + verb + "...";
}

// Expectations rather than assertions, so a wrong text still lets the caption, icon and owner be
// checked in the same run.
void WindowTest::ExpectWarning(const kit::headless::ShownBox& box, const std::string& text) {
  EXPECT_EQ(box.text, text);
  EXPECT_EQ(box.caption, "Warning");
  EXPECT_EQ(box.icon, kit::MessageIcon::Exclamation);
  EXPECT_EQ(box.owner, FormMain);
}

void WindowTest::Join(const std::vector<std::string>& names) {
  kit::headless::SelectFiles(*Form().FileListBox, names);
  kit::headless::Click(*Form().BitBtnJoin);
}

std::string WindowTest::Output(const std::string& name) const {
  return ReadBytes(Directory() / PathOf(name));
}

}  // namespace test
