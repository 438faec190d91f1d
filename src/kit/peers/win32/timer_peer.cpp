// A timer of the thread's message loop, for the layer's rules that wait: a message-only window
// of its own receives the system's timer message.
#include <stdexcept>

#include "kit/widgets/peer.h"
#include "window_handles.h"

namespace kit {

namespace {

constexpr wchar_t kClassName[] = L"PlyweldTimer";
constexpr UINT_PTR kTimerId = 1;

class Win32Timer : public TimerPeer {
 public:
  explicit Win32Timer(std::function<void()> elapsed) : elapsed_(std::move(elapsed)) {
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = Procedure;
    windowClass.hInstance = ::GetModuleHandleW(nullptr);
    windowClass.lpszClassName = kClassName;
    // A second timer finds the class already there.
    ::RegisterClassExW(&windowClass);
    HWND window = ::CreateWindowExW(0, kClassName, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                    ::GetModuleHandleW(nullptr), this);
    if (window == nullptr) throw std::runtime_error("The system could not create a timer");
    window_.Reset(window);
  }

  void Start(std::chrono::milliseconds delay) override {
    ::SetTimer(window_.Get(), kTimerId, static_cast<UINT>(delay.count()), nullptr);
  }

 private:
  static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) {
      const auto* create = reinterpret_cast<const CREATESTRUCTW*>(lParam);
      ::SetWindowLongPtrW(window, GWLP_USERDATA,
                          reinterpret_cast<LONG_PTR>(create->lpCreateParams));
    }
    if (message != WM_TIMER) return ::DefWindowProcW(window, message, wParam, lParam);
    // The system's timers repeat; this one calls back once.
    ::KillTimer(window, kTimerId);
    if (auto* timer = reinterpret_cast<Win32Timer*>(::GetWindowLongPtrW(window, GWLP_USERDATA))) {
      timer->elapsed_();
    }
    return 0;
  }

  std::function<void()> elapsed_;
  win32::WindowHandle window_;
};

}  // namespace

std::unique_ptr<TimerPeer> CreateTimerPeer(std::function<void()> elapsed) {
  return std::make_unique<Win32Timer>(std::move(elapsed));
}

}  // namespace kit
