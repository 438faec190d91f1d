/*
 * Ties a control to its native window in both directions. CreateChild makes the window and puts
 * ControlProcedure in front of the system class's own procedure, with the peer's address as its
 * data, so that address must stay valid while messages arrive. ShowState then sends the control's
 * state out through Changed, the path later changes take as well. Coming back, reflected
 * notifications, focus and mouse buttons reach the peer or the form.
 */
#include "window_peer.h"

#include <commctrl.h>

#include "child_messages.h"
#include "display_scale.h"
#include "kit/widgets/form.h"

namespace kit::win32 {

namespace {

constexpr UINT_PTR kSubclassId = 1;
constexpr int kFirstControlId = 100;

// Each control's number among its parent's children; none is IDOK or IDCANCEL, so Enter and Esc
// as a dialog sends them never look like a control's notification.
int ControlId(const TControl& control) {
  // The control must have a parent here. The first child gets 100 and the third 102; one not found
  // among the siblings gets 99.
  const auto& siblings = control.Parent()->Controls();
  for (std::size_t index = 0; index < siblings.size(); ++index) {
    if (siblings[index] == &control) return kFirstControlId + static_cast<int>(index);
  }
  return kFirstControlId - 1;
}

}  // namespace

// The cast gives null both for a control without a peer and for a peer that is not a window.
WindowPeer* WindowPeer::Of(const TControl& control) {
  return dynamic_cast<WindowPeer*>(control.Peer());
}

void WindowPeer::CreateChild(const wchar_t* className, DWORD style, DWORD extendedStyle) {
  const RECT bounds = Bounds();
  HWND window = ::CreateWindowExW(
      extendedStyle, className, L"", style | WS_CHILD | WS_CLIPSIBLINGS, bounds.left, bounds.top,
      bounds.right - bounds.left, bounds.bottom - bounds.top, ParentHandle(),
      reinterpret_cast<HMENU>(static_cast<INT_PTR>(ControlId(control_))),
      ::GetModuleHandleW(nullptr), nullptr);
  if (window == nullptr) throw std::runtime_error("The system could not create a window");
  // Owned before anything else is done with it, so a later failure in a derived constructor still
  // destroys the window.
  window_.Reset(window);
  ::SetWindowSubclass(window, ControlProcedure, kSubclassId, reinterpret_cast<DWORD_PTR>(this));
  ::SendMessageW(window, WM_SETFONT, reinterpret_cast<WPARAM>(Font()), FALSE);
}

// Contents and bounds go before Visible, so that a window created hidden is filled and placed when
// it appears. Called from a constructor, ShowOwn resolves to the class being constructed, not to
// one derived from it.
void WindowPeer::ShowState() {
  for (Aspect aspect : {Aspect::Caption, Aspect::Text, Aspect::Items, Aspect::Selection,
                        Aspect::Position, Aspect::Bounds, Aspect::Enabled, Aspect::Visible,
                        Aspect::AccessibleName, Aspect::Announced}) {
    Changed(aspect);
  }
}

HWND WindowPeer::ParentHandle() const {
  WindowPeer* parent = control_.Parent() ? Of(*control_.Parent()) : nullptr;
  return parent ? parent->Handle() : nullptr;
}

// The test against this ends the recursion when the form's own peer lands here. The stock font
// belongs to the system, so a caller must not delete it.
HFONT WindowPeer::Font() const {
  const WindowPeer* form = Of(control_.Form());
  return form != nullptr && form != this ? form->Font()
                                         : static_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT));
}

int WindowPeer::Dpi() const {
  const WindowPeer* form = Of(control_.Form());
  return form != nullptr && form != this ? form->Dpi() : DpiOf(nullptr);
}

RECT WindowPeer::Bounds() const {
  const RECT layout{control_.Left(), control_.Top(), control_.Left() + control_.Width(),
                    control_.Top() + control_.Height()};
  // The control keeps layout units; only the native window gets scaled pixels.
  return Scaled(layout, Dpi());
}

// WM_SETFONT is told not to redraw, because the invalidation at the end repaints font and size
// together.
void WindowPeer::Rescale() {
  ::SendMessageW(Handle(), WM_SETFONT, reinterpret_cast<WPARAM>(Font()), FALSE);
  Place();
  ::InvalidateRect(Handle(), nullptr, TRUE);
}

void WindowPeer::Place() {
  const RECT bounds = Bounds();
  ::SetWindowPos(Handle(), nullptr, bounds.left, bounds.top, bounds.right - bounds.left,
                 bounds.bottom - bounds.top, SWP_NOZORDER | SWP_NOACTIVATE);
}

void WindowPeer::Changed(Aspect aspect) {
  switch (aspect) {
    case Aspect::Bounds:
      Place();
      break;
    // SW_SHOWNA reveals the window without activating it, so the focus stays where it is.
    case Aspect::Visible:
      ::ShowWindow(Handle(), control_.Visible() ? SW_SHOWNA : SW_HIDE);
      break;
    case Aspect::Enabled:
      ::EnableWindow(Handle(), control_.Enabled());
      break;
    case Aspect::AccessibleName:
      nameTag_.Show(Handle(), control_.AccessibleName());
      break;
    default:
      ShowOwn(aspect);
      break;
  }
}

LRESULT WindowPeer::MouseDown(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  return ::DefSubclassProc(window, message, wParam, lParam);
}

// The input in these reaches the control through its User* calls, which deliver it: a failure it
// raises is shown there, and never unwinds through the system's frames.
LRESULT WindowPeer::Reflected(UINT message, WPARAM wParam, LPARAM lParam) {
  // The high word of wParam is the notification code, the low word the control's identifier.
  if (message == kReflectedCommand) Command(HIWORD(wParam));
  if (message == kReflectedDrawItem) {
    return DrawItem(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
  }
  return 0;
}

LRESULT CALLBACK WindowPeer::ControlProcedure(HWND window, UINT message, WPARAM wParam,
                                              LPARAM lParam, UINT_PTR /*id*/, DWORD_PTR peer) {
  switch (message) {
    case kReflectedCommand:
    case kReflectedDrawItem:
      // Reflected messages are answered here and never reach the system's class.
      return reinterpret_cast<WindowPeer*>(peer)->Reflected(message, wParam, lParam);
    case WM_SETFOCUS: {
      // Whatever gave it the focus: a click, Tab, a label's mnemonic, the window activated.
      TControl& control = reinterpret_cast<WindowPeer*>(peer)->Control();
      // The form is told before the system's class handles the focus.
      control.Form().FocusEntered(&control);
      break;
    }
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
      return reinterpret_cast<WindowPeer*>(peer)->MouseDown(window, message, wParam, lParam);
    // The subclass must be removed before the window is gone; the message still goes on to the
    // class's own procedure.
    case WM_NCDESTROY:
      ::RemoveWindowSubclass(window, ControlProcedure, kSubclassId);
      break;
    default:
      break;
  }
  return ::DefSubclassProc(window, message, wParam, lParam);
}

}  // namespace kit::win32
