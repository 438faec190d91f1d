#pragma once

#include <windows.h>
// After windows.h, which it needs.
#include <shobjidl.h>

#include <memory>
#include <string>

#include "kit/widgets/peer.h"

namespace kit::win32 {

// The system's calls that the desktop peer makes, so that a test can stand in for them.
class DesktopSystem {
 public:
  virtual ~DesktopSystem() = default;
  // SetThreadExecutionState: returns the state before, or 0 on failure.
  virtual EXECUTION_STATE SetExecutionState(EXECUTION_STATE state) = 0;
  // The taskbar button's progress (ITaskbarList3); a window without a button is left alone.
  virtual void SetProgressState(HWND window, TBPFLAG state) = 0;
  virtual void SetProgressValue(HWND window, ULONGLONG done, ULONGLONG total) = 0;
  virtual void FlashTaskbarButton(HWND window) = 0;
  virtual HWND ForegroundWindow() = 0;
};

// The system's own calls.
std::unique_ptr<DesktopSystem> CreateSystemDesktop();

// The desktop on Windows: the thread's execution state keeps the system awake, the taskbar button
// of the main window shows the progress, and a notification flashes that button.
class DesktopPeer : public kit::DesktopPeer {
 public:
  // The application's main form has the taskbar button; with none, no window shows progress.
  explicit DesktopPeer(std::unique_ptr<DesktopSystem> system,
                       const TApplication* application = nullptr)
      : system_(std::move(system)), application_(application) {}
  ~DesktopPeer() override;

  void StayAwake(const std::string& reason) override;
  void AllowSleep() override;
  void ShowProgress(int percent, bool troubled) override;
  void HideProgress() override;
  bool WindowActive() override;
  void Notify(const std::string& title, const std::string& text) override;

 private:
  // The main form's window, once it has one.
  HWND MainWindow() const;

  std::unique_ptr<DesktopSystem> system_;
  const TApplication* application_;
  bool awake_ = false;
};

}  // namespace kit::win32
