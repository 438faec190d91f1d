#pragma once

#include <windows.h>

#include "kit/files/windows/owned_handle.h"

namespace kit::win32 {

struct WindowKind {
  using Handle = HWND;
  static Handle Empty() { return nullptr; }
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

// A window's device context (the screen's for no window) for the duration of a scope, with a
// font selected into it when one is given.
class WindowDeviceContext {
 public:
  WindowDeviceContext(HWND window, HFONT font)
      : window_(window),
        context_(::GetDC(window)),
        previous_(font != nullptr ? ::SelectObject(context_, font) : nullptr) {}
  WindowDeviceContext(const WindowDeviceContext&) = delete;
  WindowDeviceContext& operator=(const WindowDeviceContext&) = delete;
  ~WindowDeviceContext() {
    if (previous_ != nullptr) ::SelectObject(context_, previous_);
    ::ReleaseDC(window_, context_);
  }
  HDC Get() const { return context_; }

 private:
  HWND window_;
  HDC context_;
  HGDIOBJ previous_;
};

// The painting of a window's invalid part, from WM_PAINT, for the duration of a scope.
class PaintContext {
 public:
  explicit PaintContext(HWND window) : window_(window) { ::BeginPaint(window_, &paint_); }
  PaintContext(const PaintContext&) = delete;
  PaintContext& operator=(const PaintContext&) = delete;
  ~PaintContext() { ::EndPaint(window_, &paint_); }
  HDC Get() const { return paint_.hdc; }

 private:
  HWND window_;
  PAINTSTRUCT paint_{};
};

}  // namespace kit::win32
