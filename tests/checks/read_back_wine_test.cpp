// A join onto a drive of each type, driven through the program's window under Wine: on a stick
// or a share the joined file is read back and the window says so where the file being joined was
// named, announced to screen readers; on a fixed disk nothing is said, as before.
#include <windows.h>
#include <winioctl.h>

#include <cstring>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "kit/files/windows/file_handles.h"
#include "support/wine/announcement_watch.h"
#include "support/wine/driver_fixture.h"
#include "support/wine/remote_window.h"

namespace driver {

namespace {

// Wine's mount manager, which knows each drive letter and its type. It reads the types from
// HKEY_LOCAL_MACHINE\Software\Wine\Drives once, when it starts, before this driver does: a value
// written there later is not seen until the next start. A letter defined through the manager
// takes its type at once, and the manager writes it to that key and makes the letter's link in
// the prefix's dosdevices itself, as Wine's own configuration does.
constexpr wchar_t kMountManager[] = L"\\\\.\\MountPointManager";
constexpr DWORD kMountManagerType = 0x6D;
constexpr DWORD kDefineUnixDrive =
    CTL_CODE(kMountManagerType, 32, METHOD_BUFFERED, FILE_READ_ACCESS | FILE_WRITE_ACCESS);
constexpr wchar_t kDriveTypes[] = L"Software\\Wine\\Drives";

// A drive letter as the manager takes it; the unix path of its root follows.
struct UnixDrive {
  ULONG size;
  ULONG type;
  ULONG fsType;
  DWORD serial;
  ULONGLONG unixDevice;
  WCHAR letter;
  USHORT mountPointOffset;
  USHORT deviceOffset;
  USHORT labelOffset;
};

// The unix path of a directory as Wine maps it, or nothing where this is not Wine.
std::string UnixPathOf(const std::filesystem::path& directory) {
  using ToUnix = char*(CDECL*)(const wchar_t*);
  const auto toUnix = reinterpret_cast<ToUnix>(reinterpret_cast<void*>(
      ::GetProcAddress(::GetModuleHandleW(L"kernel32.dll"), "wine_get_unix_file_name")));
  if (toUnix == nullptr) return {};
  char* unixPath = toUnix(directory.wstring().c_str());
  if (unixPath == nullptr) return {};
  std::string path(unixPath);
  ::HeapFree(::GetProcessHeap(), 0, unixPath);
  return path;
}

// Defines a letter for a unix directory with a drive type, or removes it with
// DRIVE_NO_ROOT_DIR.
bool DefineDrive(wchar_t letter, UINT type, const std::string& unixPath) {
  std::vector<char> request(sizeof(UnixDrive) + unixPath.size() + 1, '\0');
  UnixDrive drive{};
  drive.size = static_cast<ULONG>(request.size());
  drive.type = type;
  drive.letter = letter;
  if (!unixPath.empty()) drive.mountPointOffset = sizeof(UnixDrive);
  std::memcpy(request.data(), &drive, sizeof drive);
  std::memcpy(request.data() + sizeof drive, unixPath.c_str(), unixPath.size() + 1);
  const kit::windows::FileHandle manager(::CreateFileW(kMountManager, GENERIC_READ | GENERIC_WRITE,
                                                       FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                                       OPEN_EXISTING, 0, nullptr));
  if (!manager) return false;
  DWORD returned = 0;
  return ::DeviceIoControl(manager.Get(), kDefineUnixDrive, request.data(),
                           static_cast<DWORD>(request.size()), nullptr, 0, &returned,
                           nullptr) != FALSE;
}

// The type the registry gives a drive letter, as "r:".
std::wstring RegisteredType(wchar_t letter) {
  const std::wstring name = {static_cast<wchar_t>(::towlower(letter)), L':'};
  wchar_t type[32] = {};
  DWORD size = sizeof type;
  if (::RegGetValueW(HKEY_LOCAL_MACHINE, kDriveTypes, name.c_str(), RRF_RT_REG_SZ, nullptr, type,
                     &size) != ERROR_SUCCESS) {
    return {};
  }
  return type;
}

// A drive letter of its own for a directory, of a type, while it lives; a letter no drive has.
class TypedDrive {
 public:
  TypedDrive(const std::filesystem::path& directory, UINT type) {
    const DWORD used = ::GetLogicalDrives();
    for (wchar_t candidate = L'R'; candidate <= L'Y'; ++candidate) {
      if ((used & (1u << (candidate - L'A'))) == 0) {
        letter_ = candidate;
        break;
      }
    }
    const std::string unixPath = UnixPathOf(directory);
    defined_ = letter_ != 0 && !unixPath.empty() && DefineDrive(letter_, type, unixPath);
  }
  TypedDrive(const TypedDrive&) = delete;
  TypedDrive& operator=(const TypedDrive&) = delete;
  // The manager takes away the link and the registry's value with the letter.
  ~TypedDrive() {
    if (defined_) DefineDrive(letter_, DRIVE_NO_ROOT_DIR, {});
  }

  bool Defined() const { return defined_; }
  wchar_t Letter() const { return letter_; }
  std::wstring Root() const { return {letter_, L':', L'\\'}; }

 private:
  wchar_t letter_ = 0;
  bool defined_ = false;
};

constexpr wchar_t kOutput[] = L"clip.bin";
const std::vector<std::wstring> kParts = {L"clip.001", L"clip.002", L"clip.003"};
const std::vector<std::size_t> kSizes = {300000, 300000, 400000};

struct DriveCase {
  const wchar_t* registered;  // the type's name in Wine's registry
  UINT type;                  // as GetDriveTypeW gives it
  const wchar_t* said;        // nothing: the outcome label stays hidden
};

std::ostream& operator<<(std::ostream& out, const DriveCase& drive) {
  return out << std::filesystem::path(drive.registered).string();
}

class ReadBackTest : public GuiTest, public ::testing::WithParamInterface<DriveCase> {
 protected:
  std::string WriteParts() const {
    std::string joined;
    for (std::size_t index = 0; index < kParts.size(); ++index) {
      const std::string bytes = Pattern(kSizes[index], static_cast<unsigned>(index) + 1);
      MakeFile(kParts[index], bytes);
      joined += bytes;
    }
    return joined;
  }
  // Chooses the drive in the window's drive list, as a person does with the keyboard.
  static void ChooseDrive(PlyweldWindow& window, wchar_t letter) {
    const std::wstring name = {static_cast<wchar_t>(::towlower(letter)), L':'};
    const auto wanted =
        static_cast<int>(Ask(window.DriveList(), CB_FINDSTRING, -1, LPARAM(name.c_str())));
    ASSERT_GE(wanted, 0) << "the drive list has no " << std::filesystem::path(name).string();
    const auto shown = static_cast<int>(Ask(window.DriveList(), CB_GETCURSEL));
    window.FocusDriveList();
    ASSERT_EQ(FocusOf(window.Handle()), window.DriveList());
    for (int step = shown; step < wanted; ++step) window.Press(VK_DOWN);
    for (int step = shown; step > wanted; --step) window.Press(VK_UP);
    ASSERT_TRUE(WaitUntil([&] { return window.Files() == kParts; }));
  }
};

TEST_P(ReadBackTest, AJoinOntoTheDriveSaysWhatWasReadBack) {
  const DriveCase& drive = GetParam();
  const std::string joined = WriteParts();
  // The drive's root is this test's directory: the parts are on it, and the joined file goes
  // there.
  TypedDrive typed(Directory(), drive.type);
  if (!typed.Defined()) GTEST_SKIP() << "no drive letter of a chosen type can be defined here";
  ASSERT_EQ(RegisteredType(typed.Letter()), drive.registered);
  ASSERT_EQ(::GetDriveTypeW(typed.Root().c_str()), drive.type);

  PlyweldWindow window = Start();
  ASSERT_NO_FATAL_FAILURE(ChooseDrive(window, typed.Letter()));
  window.SelectFiles(kParts);
  window.TypeName(kOutput);
  ASSERT_TRUE(WaitUntil([&] {
    return TextOf(window.NameEdit()) == kOutput && ::IsWindowEnabled(window.JoinButton());
  }));
  AnnouncementWatch watch(Process().Id());
  ASSERT_TRUE(watch.Hooked());
  window.Click(window.JoinButton());
  bool finished = false;
  const auto boxes = window.AnswerBoxesUntilComplete(finished);
  ASSERT_TRUE(finished);
  EXPECT_TRUE(boxes.empty());
  EXPECT_EQ(ReadFile(kOutput), joined);
  ASSERT_TRUE(WaitUntil([&] { return !::IsWindowVisible(window.FileBar()); }));
  if (*drive.said != L'\0') {
    EXPECT_TRUE(::IsWindowVisible(window.JoiningLabel()));
    EXPECT_EQ(TextOf(window.JoiningLabel()), drive.said);
    EXPECT_TRUE(WaitUntil([&] { return watch.Announced(window.JoiningLabel()); }));
  } else {
    // It still names the last part, as while it was joined.
    EXPECT_FALSE(::IsWindowVisible(window.JoiningLabel()));
    const std::wstring caption = TextOf(window.JoiningLabel());
    EXPECT_TRUE(caption.starts_with(L"Joining file ") && caption.ends_with(kParts.back()))
        << caption;
  }
  window.Press(VK_ESCAPE);
  EXPECT_EQ(ExitCode(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    DriveTypes, ReadBackTest,
    ::testing::Values(DriveCase{L"floppy", DRIVE_REMOVABLE,
                                L"Read back from the stick: the same bytes as the 3 files"},
                      DriveCase{L"network", DRIVE_REMOTE,
                                L"Read back from the share: the same bytes as the 3 files"},
                      DriveCase{L"hd", DRIVE_FIXED, L""}),
    [](const ::testing::TestParamInfo<DriveCase>& drive) {
      return std::filesystem::path(drive.param.registered).string();
    });

}  // namespace

}  // namespace driver
