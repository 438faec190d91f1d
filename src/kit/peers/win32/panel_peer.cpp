/*
 * Provides a container window with a thin raised edge, which screen readers are told is a
 * grouping. The window's user data leads from the static Procedure to the peer: it is set once the
 * window exists and cleared before the window is destroyed, and outside that span messages get the
 * system's default handling. Notifications from child controls arrive here as their parent and are
 * offered back to them before anything else.
 */
#include "panel_peer.h"

#include "child_messages.h"
#include "window_handles.h"

namespace kit::win32 {

namespace {

constexpr wchar_t kClassName[] = L"PlyweldPanel";

// Registering again for a second panel fails because the class exists; the result is ignored, and
// the first registration serves all panels.
void RegisterPanelClass(WNDPROC procedure) {
  WNDCLASSEXW windowClass{};
  windowClass.cbSize = sizeof windowClass;
  windowClass.lpfnWndProc = procedure;
  windowClass.hInstance = ::GetModuleHandleW(nullptr);
  windowClass.hCursor = ::LoadCursorW(nullptr, IDC_ARROW);
  // A class background may be a system colour's index plus one in place of a brush.
  windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  windowClass.lpszClassName = kClassName;
  ::RegisterClassExW(&windowClass);
}

}  // namespace

PanelPeer::PanelPeer(TPanel& panel) : WindowPeer(panel) {
  RegisterPanelClass(Procedure);
  const RECT bounds = Bounds();
  HWND window = ::CreateWindowExW(
      WS_EX_CONTROLPARENT, kClassName, L"", WS_CHILD | WS_CLIPSIBLINGS | WS_CLIPCHILDREN,
      bounds.left, bounds.top, bounds.right - bounds.left, bounds.bottom - bounds.top,
      ParentHandle(), nullptr, ::GetModuleHandleW(nullptr), nullptr);
  if (window == nullptr) throw std::runtime_error("The system could not create a panel");
  Adopt(window);
  ::SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
  VARIANT grouping{};
  grouping.vt = VT_I4;
  grouping.lVal = ROLE_SYSTEM_GROUPING;
  role_.Set(window, PROPID_ACC_ROLE, grouping);
  ShowState();
}

PanelPeer::~PanelPeer() {
  // The role is cleared while its window still exists. With the user data at zero, messages sent
  // during destruction no longer reach this peer.
  role_.Clear();
  ::SetWindowLongPtrW(Handle(), GWLP_USERDATA, 0);
  DestroyWindowNow();
}

void PanelPeer::Paint() {
  PaintContext context(Handle());
  RECT bounds{};
  ::GetClientRect(Handle(), &bounds);
  ::DrawEdge(context.Get(), &bounds, BDR_RAISEDINNER, BF_RECT);
}

LRESULT CALLBACK PanelPeer::Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* peer = reinterpret_cast<PanelPeer*>(::GetWindowLongPtrW(window, GWLP_USERDATA));
  if (peer == nullptr) return ::DefWindowProcW(window, message, wParam, lParam);
  LRESULT result = 0;
  if (ReflectToChild(message, wParam, lParam, result)) return result;
  if (message == WM_PAINT) {
    peer->Paint();
    return 0;
  }
  return ::DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace kit::win32
