#pragma once

#include <windows.h>

#include <string>

#include "accessible_name.h"
#include "kit/widgets/control.h"
#include "kit/widgets/peer.h"
#include "window_handles.h"
#include "window_text.h"

namespace kit::win32 {

// What the native window of every control has in common: its place, visibility and enabled state
// come from the control, and the window belongs to the peer. The rest a control shows of its own.
class WindowPeer : public ControlPeer {
 public:
  explicit WindowPeer(TControl& control) : control_(control) {}

  HWND Handle() const { return window_.Get(); }
  TControl& Control() const { return control_; }
  // The peer of a control whose peer is a window, or nothing.
  static WindowPeer* Of(const TControl& control);

  void Changed(Aspect aspect) override;

  // A notification of this control's own that its parent handed back (WM_COMMAND).
  virtual void Command(WORD /*code*/) {}
  virtual bool DrawItem(const DRAWITEMSTRUCT& /*item*/) { return false; }
  // A mouse button went down in the window (WM_LBUTTONDOWN, WM_RBUTTONDOWN, WM_MBUTTONDOWN); the
  // peer hands it on to the system's class with DefSubclassProc and answers what that answered.
  virtual LRESULT MouseDown(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  // The form has moved to another scale: the control takes the new font and measures.
  virtual void Rescale();

 protected:
  // Creates the window of a control on a parent, of a system class; its notifications reach
  // this peer through the parent.
  void CreateChild(const wchar_t* className, DWORD style, DWORD extendedStyle = 0);
  // Takes a window of one of our own classes.
  void Adopt(HWND window) { window_.Reset(window); }
  // Destroys the window while the peer is still whole, for windows whose procedure uses it.
  void DestroyWindowNow() { window_.Reset(); }
  // Shows every aspect of the control; each peer calls it once its window exists.
  void ShowState();
  // What only this kind of control has.
  virtual void ShowOwn(Aspect aspect) = 0;

  HWND ParentHandle() const;
  // The form's font and the dots per inch it is laid out at, which its controls share; the form's
  // peer has them of its own.
  virtual HFONT Font() const;
  virtual int Dpi() const;
  // The window's place from the control, at the form's scale; a control whose native size
  // differs overrides it.
  virtual RECT Bounds() const;
  void Place();

 private:
  static LRESULT CALLBACK ControlProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                                           UINT_PTR id, DWORD_PTR peer);
  LRESULT Reflected(UINT message, WPARAM wParam, LPARAM lParam);

  TControl& control_;
  // Declared before the window, so that the window is destroyed first.
  AccessibleNameTag nameTag_;
  WindowHandle window_;
};

}  // namespace kit::win32
