#include <gtest/gtest.h>
#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include "kit/peers/win32/desktop_peer.h"
#include "kit/widgets/desktop_session.h"

namespace {

// Stands in for the system and writes down each call.
class RecordingSystem : public kit::win32::DesktopSystem {
 public:
  explicit RecordingSystem(std::vector<std::string>& record) : record_(record) {}

  EXECUTION_STATE SetExecutionState(EXECUTION_STATE state) override {
    record_.push_back(state == (ES_CONTINUOUS | ES_SYSTEM_REQUIRED) ? "system required"
                      : state == ES_CONTINUOUS                      ? "continuous"
                                                                    : "other state");
    return ES_CONTINUOUS;
  }
  void SetProgressState(HWND, TBPFLAG state) override {
    record_.push_back(state == TBPF_NORMAL       ? "normal"
                      : state == TBPF_ERROR      ? "error"
                      : state == TBPF_NOPROGRESS ? "no progress"
                                                 : "other progress");
  }
  void SetProgressValue(HWND, ULONGLONG done, ULONGLONG total) override {
    record_.push_back(std::to_string(done) + " of " + std::to_string(total));
  }
  void FlashTaskbarButton(HWND) override { record_.push_back("flash"); }
  HWND ForegroundWindow() override { return nullptr; }

 private:
  std::vector<std::string>& record_;
};

TEST(Win32DesktopTest, ARunReachesTheExecutionStateAndTheTaskbarButton) {
  std::vector<std::string> record;
  {
    kit::win32::DesktopPeer peer(std::make_unique<RecordingSystem>(record));
    peer.StayAwake("Joining files");
    peer.ShowProgress(0, false);
    peer.ShowProgress(40, false);
    peer.HideProgress();
    peer.AllowSleep();
    peer.Notify("Plyweld", "Joining complete");
    EXPECT_FALSE(peer.WindowActive());
  }
  EXPECT_EQ(record, (std::vector<std::string>{"system required", "normal", "0 of 100", "normal",
                                              "40 of 100", "no progress", "continuous", "flash"}));
}

// A run's session on the Windows peer: the button turns red with a failure and stays red as the
// percentage moves on, until the run ends.
TEST(Win32DesktopTest, AFailureKeepsTheButtonRedUntilTheRunEnds) {
  std::vector<std::string> record;
  kit::DesktopSession session(
      std::make_unique<kit::win32::DesktopPeer>(std::make_unique<RecordingSystem>(record)));
  session.RunStarted();
  session.RunProgressed(40);
  session.RunTroubled();
  session.RunProgressed(60);
  session.RunProgressed(80);
  session.RunEnded(kit::RunEnd::Failed, "out");
  EXPECT_EQ(record,
            (std::vector<std::string>{"system required", "normal", "0 of 100", "normal",
                                      "40 of 100", "error", "40 of 100", "error", "60 of 100",
                                      "error", "80 of 100", "no progress", "continuous"}));
}

TEST(Win32DesktopTest, APeerGoneDuringARunLetsTheSystemSleep) {
  std::vector<std::string> record;
  {
    kit::win32::DesktopPeer peer(std::make_unique<RecordingSystem>(record));
    peer.StayAwake("Joining files");
  }
  EXPECT_EQ(record, (std::vector<std::string>{"system required", "continuous"}));
}

// The system's own calls, under Wine as on Windows: the thread's state is read back by setting
// it, which returns the state before.
TEST(Win32DesktopTest, TheSystemKeepsTheThreadAwakeUntilReleased) {
  kit::win32::DesktopPeer peer(kit::win32::CreateSystemDesktop());
  peer.StayAwake("Joining files");
  const EXECUTION_STATE during = ::SetThreadExecutionState(ES_CONTINUOUS | ES_SYSTEM_REQUIRED);
  // Taskbar calls without a window are left alone rather than failing the run.
  peer.ShowProgress(50, false);
  peer.HideProgress();
  peer.AllowSleep();
  const EXECUTION_STATE after = ::SetThreadExecutionState(ES_CONTINUOUS);
  EXPECT_EQ(during & (ES_CONTINUOUS | ES_SYSTEM_REQUIRED), ES_CONTINUOUS | ES_SYSTEM_REQUIRED);
  EXPECT_EQ(after & ES_SYSTEM_REQUIRED, 0u);
  EXPECT_NE(after & ES_CONTINUOUS, 0u);
}

}  // namespace
