/*
 * Gives each test a new directory under the system's temporary path and runs the program from
 * beside the test's own executable, with that directory as its working directory. The running
 * program is held in process_, so Start or RunToEnd has to come before Process or ExitCode, which
 * dereference it. A later start creates the new process before the old one is let go and ended.
 * Files are written and read through Win32 handles, and a failure to make, open or write one is
 * thrown.
 */
#include "driver_fixture.h"

#include <windows.h>

#include <array>
#include <random>
#include <stdexcept>
#include <system_error>

#include "kit/files/windows/file_handles.h"
#include "remote_window.h"

namespace driver {

namespace {

std::filesystem::path LongTemporaryDirectory() {
  std::array<wchar_t, MAX_PATH + 1> path{};
  const DWORD length = ::GetTempPathW(static_cast<DWORD>(path.size()), path.data());
  // The temporary path may hold short names such as LONGNA~1; the long form is needed to match the
  // paths that the program shows.
  std::array<wchar_t, 4 * MAX_PATH> longPath{};
  const DWORD longLength =
      ::GetLongPathNameW(path.data(), longPath.data(), static_cast<DWORD>(longPath.size()));
  // Zero means failure, and a value not below the buffer's size is the size needed; either way the
  // path stays as first given.
  if (longLength == 0 || longLength >= longPath.size()) return {std::wstring(path.data(), length)};
  return {std::wstring(longPath.data(), longLength)};
}

std::filesystem::path ProgramBesideThisOne() {
  std::array<wchar_t, 4 * MAX_PATH> path{};
  const DWORD length = ::GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
  return std::filesystem::path(std::wstring(path.data(), length)).parent_path() / L"plyweld.exe";
}

}  // namespace

std::string Pattern(std::size_t count, unsigned seed) {
  std::string bytes(count, '\0');
  for (std::size_t index = 0; index < count; ++index) {
    // The product alone repeats after 256 bytes, and index / 251 breaks that: with seed 1, index 0
    // gives 17 and index 256 gives 18.
    bytes[index] = static_cast<char>((index * 131 + seed * 17 + index / 251) & 0xFF);
  }
  return bytes;
}

GuiTest::GuiTest() {
  std::random_device random;
  const std::filesystem::path base = LongTemporaryDirectory();
  // create_directory returns false for a name that already exists, so another number is drawn; a
  // real error throws instead of looping.
  do {
    directory_ = base / (L"plyweld-gui-" + std::to_wstring(random()));
  } while (!std::filesystem::create_directory(directory_));
}

GuiTest::~GuiTest() {
  // The program goes first, since Windows does not remove a directory that is a running process's
  // current one.
  process_.reset();
  std::error_code ignored;
  std::filesystem::remove_all(directory_, ignored);
}

std::wstring GuiTest::FullPath(const std::wstring& name) const {
  return directory_.wstring() + L"\\" + name;
}

void GuiTest::MakeFile(const std::wstring& name, const std::string& bytes) const {
  kit::windows::FileHandle file(::CreateFileW(FullPath(name).c_str(), GENERIC_WRITE, 0, nullptr,
                                              CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file) throw std::runtime_error("cannot make a test file");
  DWORD written = 0;
  if (!::WriteFile(file.Get(), bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) ||
      written != bytes.size()) {
    throw std::runtime_error("cannot write a test file");
  }
}

// The program may still hold the file open for writing (a cancelled run closes its output only
// after its button has said so): reading it then must share the writing.
std::string GuiTest::ReadFile(const std::wstring& name) const {
  kit::windows::FileHandle file(::CreateFileW(FullPath(name).c_str(), GENERIC_READ,
                                              FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                              OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file) throw std::runtime_error("cannot open a file to check");
  std::string bytes;
  std::array<char, 65536> block{};
  DWORD count = 0;
  // A successful read of zero bytes marks the end of the file.
  while (::ReadFile(file.Get(), block.data(), static_cast<DWORD>(block.size()), &count, nullptr) &&
         count > 0) {
    bytes.append(block.data(), count);
  }
  return bytes;
}

std::vector<std::wstring> GuiTest::Entries() const {
  std::vector<std::wstring> names;
  for (const auto& entry : std::filesystem::directory_iterator(directory_)) {
    names.push_back(entry.path().filename().wstring());
  }
  // Directory iteration has no set order; sorting lets tests compare whole lists.
  std::sort(names.begin(), names.end());
  return names;
}

PlyweldWindow GuiTest::Start() {
  return Start(L"");
}

PlyweldWindow GuiTest::Start(const std::wstring& arguments) {
  process_ = std::make_unique<RemoteProcess>(ProgramBesideThisOne(), directory_, arguments);
  PlyweldWindow window = PlyweldWindow::WaitFor(process_->Id());
  // The window can appear before its directory is read; text in the selected label is the sign
  // that the reading is done.
  if (!WaitUntil([&] { return !TextOf(window.SelectedLabel()).empty(); })) {
    throw std::runtime_error("the program did not read its directory");
  }
  return window;
}

long GuiTest::RunToEnd(const std::wstring& arguments, StandardHandles handles) {
  process_ =
      std::make_unique<RemoteProcess>(ProgramBesideThisOne(), directory_, arguments, handles);
  return ExitCode();
}

long GuiTest::ExitCode() {
  const auto code = process_->WaitForExit(kPatience);
  return code ? static_cast<long>(*code) : -1;
}

}  // namespace driver
