/*
 * Finds a window's DPI and sizes lengths, frames, system metrics and fonts for it. Callers take
 * the DPI from DpiOf and pass it to the other functions. Where user32.dll has the per-DPI
 * functions they are used, each looked up once and kept in a static; elsewhere the older calls and
 * the screen's DPI stand in.
 */
#include "display_scale.h"

namespace kit::win32 {

namespace {

// Functions of newer systems, looked up when first used: the program also runs where they are
// missing, at the system's one scale.
using GetDpiForWindowFunction = UINT(WINAPI*)(HWND);
using AdjustWindowRectExForDpiFunction = BOOL(WINAPI*)(RECT*, DWORD, BOOL, DWORD, UINT);
using GetSystemMetricsForDpiFunction = int(WINAPI*)(int, UINT);

template <class Function>
Function SystemFunction(const char* name) {
  HMODULE user = ::GetModuleHandleW(L"user32.dll");
  return user ? reinterpret_cast<Function>(reinterpret_cast<void*>(::GetProcAddress(user, name)))
              : nullptr;
}

int SystemDpi() {
  WindowDeviceContext screen(nullptr, nullptr);
  const int dpi = ::GetDeviceCaps(screen.Get(), LOGPIXELSY);
  return dpi > 0 ? dpi : kLayoutDpi;
}

}  // namespace

int DpiOf(HWND window) {
  static const auto getDpiForWindow = SystemFunction<GetDpiForWindowFunction>("GetDpiForWindow");
  if (window != nullptr && getDpiForWindow != nullptr) {
    const UINT dpi = getDpiForWindow(window);
    // Zero means that the window is not valid; the screen's DPI is used then.
    if (dpi > 0) return static_cast<int>(dpi);
  }
  return SystemDpi();
}

int Scaled(int length, int dpi) {
  // MulDiv rounds to the nearest: at one and a half times the layout's DPI, 5 gives 7.5 and so 8.
  return ::MulDiv(length, dpi, kLayoutDpi);
}

// Scales the edges, not the width, so rectangles that touch still touch afterwards. A width can
// thus be a pixel off: at one and a half times, edges 1 and 2 become 2 and 3.
RECT Scaled(const RECT& bounds, int dpi) {
  return {Scaled(bounds.left, dpi), Scaled(bounds.top, dpi), Scaled(bounds.right, dpi),
          Scaled(bounds.bottom, dpi)};
}

SIZE OuterSize(SIZE client, DWORD style, DWORD extendedStyle, int dpi) {
  static const auto adjustForDpi =
      SystemFunction<AdjustWindowRectExForDpiFunction>("AdjustWindowRectExForDpi");
  RECT frame{0, 0, client.cx, client.cy};
  if (adjustForDpi != nullptr) {
    adjustForDpi(&frame, style, FALSE, extendedStyle, static_cast<UINT>(dpi));
  } else {
    ::AdjustWindowRectEx(&frame, style, FALSE, extendedStyle);
  }
  return {frame.right - frame.left, frame.bottom - frame.top};
}

int MetricAt(int index, int dpi) {
  static const auto metricForDpi =
      SystemFunction<GetSystemMetricsForDpiFunction>("GetSystemMetricsForDpi");
  if (metricForDpi != nullptr) return metricForDpi(index, static_cast<UINT>(dpi));
  // The system's metrics are at its own scale.
  return ::MulDiv(::GetSystemMetrics(index), dpi, SystemDpi());
}

FontHandle CreateScaledFont(const std::wstring& faceName, int height, int dpi) {
  // Away from the layout's DPI only TrueType faces are allowed, as bitmap fonts come in fixed
  // sizes. The negative height below asks for character height, without the internal leading.
  const DWORD precision = dpi == kLayoutDpi ? OUT_DEFAULT_PRECIS : OUT_TT_ONLY_PRECIS;
  return FontHandle(::CreateFontW(-Scaled(height, dpi), 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE,
                                  DEFAULT_CHARSET, precision, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                                  DEFAULT_PITCH | FF_DONTCARE, faceName.c_str()));
}

}  // namespace kit::win32
