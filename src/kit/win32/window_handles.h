/*
 * Tells the OwnedHandle template, for each kind of Win32 handle, its type, its empty value and the
 * call that frees it, and adds a device context borrowed for a scope. The freeing call is what
 * sets the kinds apart, so a handle has to be kept under the alias of its own kind.
 */
#pragma once

#include <windows.h>

#include "../windows/owned_handle.h"

namespace kit::win32 {

struct WindowKind {
  using Handle = HWND;
  static Handle Empty() { return nullptr; }
  // The system destroys a window only on the thread that created it.
  static void Release(Handle handle) { ::DestroyWindow(handle); }
};
struct FontKind {
  using Handle = HFONT;
  static Handle Empty() { return nullptr; }
  static void Release(Handle handle) { ::DeleteObject(handle); }
};
struct IconKind {
  using Handle = HICON;
  static Handle Empty() { return nullptr; }
  static void Release(Handle handle) { ::DestroyIcon(handle); }
};
struct BitmapKind {
  using Handle = HBITMAP;
  static Handle Empty() { return nullptr; }
  static void Release(Handle handle) { ::DeleteObject(handle); }
};
// For contexts that were created, as DeleteDC frees them; one from GetDC has to go back through
// ReleaseDC, as WindowDeviceContext does.
struct DeviceContextKind {
  using Handle = HDC;
  static Handle Empty() { return nullptr; }
  static void Release(Handle handle) { ::DeleteDC(handle); }
};

using WindowHandle = windows::OwnedHandle<WindowKind>;
using FontHandle = windows::OwnedHandle<FontKind>;
using IconHandle = windows::OwnedHandle<IconKind>;
using BitmapHandle = windows::OwnedHandle<BitmapKind>;
using DeviceContextHandle = windows::OwnedHandle<DeviceContextKind>;

// A window's device context for the duration of a scope, with one font selected into it.
class WindowDeviceContext {
 public:
  WindowDeviceContext(HWND window, HFONT font)
      : window_(window), context_(::GetDC(window)), previous_(::SelectObject(context_, font)) {}
  // A copy would release the same context twice.
  WindowDeviceContext(const WindowDeviceContext&) = delete;
  WindowDeviceContext& operator=(const WindowDeviceContext&) = delete;
  // The previous font goes back first, so that the given one is no longer selected when its owner
  // deletes it.
  ~WindowDeviceContext() {
    ::SelectObject(context_, previous_);
    ::ReleaseDC(window_, context_);
  }
  HDC Get() const { return context_; }

 private:
  HWND window_;
  // Must stay declared before previous_, whose initialiser selects the font into it.
  HDC context_;
  HGDIOBJ previous_;
};

}  // namespace kit::win32
