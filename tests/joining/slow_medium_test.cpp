// The copy on a medium that takes its time to write: the moves follow the time they take, so
// that the window looks at its events well within a frame however slow the medium.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "kit/files/move_pace.h"
#include "kit/widgets/application.h"
#include "support/faulty_file_system.h"
#include "support/window_test.h"

namespace {

using std::chrono::milliseconds;
using Clock = std::chrono::steady_clock;
using test::WindowTest;

constexpr double kMediumBytesPerSecond = 8 << 20;
constexpr std::size_t kMebibyte = 1 << 20;

TEST_F(WindowTest, OnASlowMediumMovesShrinkAndLooksStayWithinAFrame) {
  const std::string a = MakeFile("a", 2 * kMebibyte, 1);
  const std::string b = MakeFile("b", kMebibyte + 300, 2);
  TFormMain& form = StartWindow(
      [](test::FaultyFileSystem& system) { system.WriteBytesPerSecond = kMediumBytesPerSecond; });
  // The pace of a real window, which adapts, in place of the headless one block a look.
  kit::Application->SetPace(kit::MovePace());
  std::vector<Clock::time_point> looks;
  std::size_t mostBlocks = 0;
  Peer().OnPump = [&](int) {
    looks.push_back(Clock::now());
    mostBlocks = std::max(mostBlocks, kit::Application->Pace().Blocks());
  };
  Join({"a", "b"});
  Peer().OnPump = nullptr;

  EXPECT_EQ(Output(), a + b);
  EXPECT_EQ(form.BitBtnCancel->Caption(), "Joining complete - close this window");
  // A move of 64 blocks takes 8 ms on this medium, half a frame; a pace that took every move as
  // quick would reach 1,024 blocks, 125 ms a move.
  EXPECT_LE(mostBlocks, 64u);
  std::vector<Clock::duration> gaps;
  for (std::size_t index = 1; index < looks.size(); ++index) {
    gaps.push_back(looks[index] - looks[index - 1]);
  }
  ASSERT_GE(gaps.size(), 10u);
  std::sort(gaps.begin(), gaps.end());
  // Nearly all within a frame; a few may be longer where this process waited for a processor.
  const Clock::duration median = gaps[gaps.size() / 2];
  const Clock::duration ninetyFifth = gaps[gaps.size() * 95 / 100];
  EXPECT_LE(median, milliseconds(8));
  EXPECT_LE(ninetyFifth, milliseconds(16)) << gaps.size() << " gaps";
}

}  // namespace
