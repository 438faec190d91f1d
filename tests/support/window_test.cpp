#include "support/window_test.h"

#include "kit/headless/user.h"
#include "support/file_bytes.h"

namespace test {

void WindowTest::TearDown() {
  application_.reset();
  FormMain = nullptr;
  if (!startDirectory_.empty()) std::filesystem::current_path(startDirectory_);
}

std::string WindowTest::MakeFile(const std::string& name, std::size_t size, unsigned seed) {
  std::string bytes = PatternBytes(size, seed);
  WriteBytes(Directory() / PathOf(name), bytes);
  return bytes;
}

TFormMain& WindowTest::StartWindow() {
  return StartWindow([](FaultyFileSystem&) {});
}

TFormMain& WindowTest::StartWindow(const std::function<void(FaultyFileSystem&)>& prepare) {
  application_.reset();
  if (startDirectory_.empty()) startDirectory_ = std::filesystem::current_path();
  std::filesystem::current_path(Directory());
  application_ = std::make_unique<kit::TApplication>();
  prepare(InstallFaultyFileSystem());
  kit::Application->Initialize();
  kit::Application->SetTitle("Plyweld");
  kit::Application->CreateForm(FormMain);
  return *FormMain;
}

std::string WindowTest::FullPath(const std::string& name) const {
  return TextOf(Directory()) + static_cast<char>(std::filesystem::path::preferred_separator) + name;
}

std::string WindowTest::WarningText(const std::string& name, const std::string& verb) const {
  return "This file (" + FullPath(name) + ") can't " + verb + "...";
}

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
