#include "desktop_peer.h"

#include "kit/widgets/application.h"
#include "kit/widgets/form.h"
#include "window_peer.h"

namespace kit::win32 {

DesktopPeer::~DesktopPeer() {
  if (awake_) AllowSleep();
}

HWND DesktopPeer::MainWindow() const {
  if (application_ == nullptr || application_->MainForm() == nullptr) return nullptr;
  const WindowPeer* peer = WindowPeer::Of(*application_->MainForm());
  return peer != nullptr ? peer->Handle() : nullptr;
}

// The system needed, not the display: the screen may still turn off as the user set it.
void DesktopPeer::StayAwake(const std::string& /*reason*/) {
  awake_ = system_->SetExecutionState(ES_CONTINUOUS | ES_SYSTEM_REQUIRED) != 0;
}

void DesktopPeer::AllowSleep() {
  system_->SetExecutionState(ES_CONTINUOUS);
  awake_ = false;
}

// The state goes with every value: red while the run is troubled, else normal.
void DesktopPeer::ShowProgress(int percent, bool troubled) {
  const HWND window = MainWindow();
  system_->SetProgressState(window, troubled ? TBPF_ERROR : TBPF_NORMAL);
  system_->SetProgressValue(window, static_cast<ULONGLONG>(percent), 100);
}

void DesktopPeer::HideProgress() {
  system_->SetProgressState(MainWindow(), TBPF_NOPROGRESS);
}

bool DesktopPeer::WindowActive() {
  const HWND window = MainWindow();
  return window != nullptr && system_->ForegroundWindow() == window;
}

void DesktopPeer::Notify(const std::string& /*title*/, const std::string& /*text*/) {
  system_->FlashTaskbarButton(MainWindow());
}

}  // namespace kit::win32
