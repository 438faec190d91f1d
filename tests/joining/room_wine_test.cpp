// A join larger than the free space of its output's volume, through the program's window: a
// sparse source of 8 TiB, which costs nothing, is refused before the output exists.
#include <windows.h>
#include <winioctl.h>

#include <string>
#include <vector>

#include "kit/files/windows/file_handles.h"
#include "support/wine/driver_fixture.h"
#include "support/wine/remote_window.h"

namespace driver {

namespace {

constexpr LONGLONG kEightTiB = LONGLONG{8} << 40;

class RoomTest : public GuiTest {
 protected:
  // A file of that length with nothing written in it; false where the system will not make one.
  bool MakeSparse(const std::wstring& name, LONGLONG length) const {
    kit::windows::FileHandle file(::CreateFileW(FullPath(name).c_str(), GENERIC_WRITE, 0, nullptr,
                                                CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file) return false;
    DWORD returned = 0;
    ::DeviceIoControl(file.Get(), FSCTL_SET_SPARSE, nullptr, 0, nullptr, 0, &returned, nullptr);
    return ::SetFilePointerEx(file.Get(), LARGE_INTEGER{.QuadPart = length}, nullptr, FILE_BEGIN) &&
           ::SetEndOfFile(file.Get());
  }
  ULONGLONG FreeSpace() const {
    ULARGE_INTEGER free{};
    ::GetDiskFreeSpaceExW((Directory().wstring() + L"\\").c_str(), &free, nullptr, nullptr);
    return free.QuadPart;
  }
};

TEST_F(RoomTest, AJoinLargerThanTheFreeSpaceIsRefusedBeforeTheOutputExists) {
  if (!MakeSparse(L"huge.bin", kEightTiB)) GTEST_SKIP() << "no sparse file of 8 TiB here";
  if (FreeSpace() >= ULONGLONG(kEightTiB)) GTEST_SKIP() << "8 TiB are free here";
  PlyweldWindow window = Start();
  window.SelectFiles({L"huge.bin"});
  window.TypeName(L"joined.bin");
  ASSERT_TRUE(WaitUntil([&] { return ::IsWindowEnabled(window.JoinButton()) != FALSE; }));
  window.Click(window.JoinButton());

  // A run that gets under way is stopped at once: it would write terabytes.
  const std::wstring idle = TextOf(window.JoiningLabel());
  ASSERT_TRUE(WaitUntil(
      [&] { return !window.OpenBoxes().empty() || TextOf(window.JoiningLabel()) != idle; }));
  if (window.OpenBoxes().empty()) {
    window.Press(VK_ESCAPE);
    FAIL() << "the run began: " << ::testing::PrintToString(TextOf(window.JoiningLabel()));
  }
  const std::vector<Box> boxes = window.AnswerBoxes(2);
  ASSERT_EQ(boxes.size(), 2u);
  const std::wstring start = L"This file (" + FullPath(L"joined.bin") +
                             L") can't create... The selected files come to 8 TiB; its volume has ";
  EXPECT_EQ(boxes[0].caption, L"Warning");
  EXPECT_EQ(boxes[0].text.substr(0, start.size()), start);
  EXPECT_TRUE(boxes[0].text.ends_with(L" free.")) << ::testing::PrintToString(boxes[0].text);
  EXPECT_EQ(boxes[1], (Box{L"Exit", L"Joining failed!", window.Handle()}));
  EXPECT_EQ(Entries(), std::vector<std::wstring>{L"huge.bin"});
  EXPECT_EQ(TextOf(window.CancelButton()), L"Cancel");
}

}  // namespace
}  // namespace driver
