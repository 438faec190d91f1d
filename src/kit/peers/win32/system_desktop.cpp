// The system's side of the desktop peer: the execution state, the taskbar list and the flash.
#include "desktop_peer.h"

namespace kit::win32 {

namespace {

// Starts COM and the taskbar list only when a progress call first brings a window, and keeps both
// until destruction. The two flags record what was attempted and what must be undone.
class SystemDesktop : public DesktopSystem {
 public:
  ~SystemDesktop() override {
    // The interface goes before COM is shut down, as it may not be used afterwards.
    if (taskbar_ != nullptr) taskbar_->Release();
    // Only a successful CoInitializeEx is balanced; S_FALSE, for COM already started on this
    // thread, counts as success too.
    if (comStarted_) ::CoUninitialize();
  }

  EXECUTION_STATE SetExecutionState(EXECUTION_STATE state) override {
    return ::SetThreadExecutionState(state);
  }

  void SetProgressState(HWND window, TBPFLAG state) override {
    if (ITaskbarList3* taskbar = Taskbar(window)) taskbar->SetProgressState(window, state);
  }

  void SetProgressValue(HWND window, ULONGLONG done, ULONGLONG total) override {
    if (ITaskbarList3* taskbar = Taskbar(window)) taskbar->SetProgressValue(window, done, total);
  }

  void FlashTaskbarButton(HWND window) override {
    if (window == nullptr) return;
    // FLASHW_TIMERNOFG keeps the button flashing until the window comes to the foreground; a zero
    // timeout takes the default blink rate.
    FLASHWINFO flash{.cbSize = sizeof(FLASHWINFO),
                     .hwnd = window,
                     .dwFlags = FLASHW_TRAY | FLASHW_TIMERNOFG,
                     .uCount = 0,
                     .dwTimeout = 0};
    ::FlashWindowEx(&flash);
  }

  HWND ForegroundWindow() override { return ::GetForegroundWindow(); }

 private:
  // The taskbar list, made on first use; nothing when there is no window or no taskbar.
  ITaskbarList3* Taskbar(HWND window) {
    if (window == nullptr) return nullptr;
    if (taskbar_ == nullptr && !tried_) {
      // Set before the attempt, so a failure is not tried again; a null window returns earlier and
      // leaves the attempt unused.
      tried_ = true;
      comStarted_ = SUCCEEDED(::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED));
      if (FAILED(::CoCreateInstance(CLSID_TaskbarList, nullptr, CLSCTX_INPROC_SERVER,
                                    IID_ITaskbarList3, reinterpret_cast<void**>(&taskbar_))) ||
          FAILED(taskbar_->HrInit())) {
        // HrInit can fail after the object was created, which then still holds a reference.
        if (taskbar_ != nullptr) taskbar_->Release();
        taskbar_ = nullptr;
      }
    }
    return taskbar_;
  }

  ITaskbarList3* taskbar_ = nullptr;
  bool tried_ = false;
  bool comStarted_ = false;
};

}  // namespace

std::unique_ptr<DesktopSystem> CreateSystemDesktop() {
  return std::make_unique<SystemDesktop>();
}

}  // namespace kit::win32
