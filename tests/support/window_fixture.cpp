#include "support/window_fixture.h"

#include "support/file_bytes.h"

namespace test {

void WindowFixture::TearDown() {
  application_.reset();
  FormMain = nullptr;
  if (!startDirectory_.empty()) std::filesystem::current_path(startDirectory_);
}

std::string WindowFixture::MakeFile(const std::string& name, std::size_t size, unsigned seed) {
  std::string bytes = PatternBytes(size, seed);
  WriteBytes(Directory() / PathOf(name), bytes);
  return bytes;
}

std::string WindowFixture::FullPath(const std::string& name) const {
  return TextOf(Directory()) + static_cast<char>(std::filesystem::path::preferred_separator) + name;
}

TFormMain& WindowFixture::CreateWindow(const std::function<void(FaultyFileSystem&)>& prepare) {
  application_.reset();
  if (startDirectory_.empty()) startDirectory_ = std::filesystem::current_path();
  std::filesystem::current_path(Directory());
  application_ = std::make_unique<kit::TApplication>();
  FaultyFileSystem& system = InstallFaultyFileSystem();
  // The device under the test's files answers at once, and the same in every round, so that a
  // run looks at events as often each time; what a run does with a real device's answers is
  // tested on the file access itself and on the emulated stick.
  system.DeviceStillWriting = [] { return false; };
  system.DeviceStartsFlush = [] { return false; };
  prepare(system);
  kit::Application->Initialize();
  kit::Application->SetTitle("Plyweld");
  kit::Application->CreateForm(FormMain);
  return *FormMain;
}

}  // namespace test
