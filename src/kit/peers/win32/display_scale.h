#pragma once

#include <windows.h>

#include <string>

#include "window_handles.h"

namespace kit::win32 {

// The layout's measures are pixels at this many dots per inch; at any other scale they are the
// same measures in these units.
inline constexpr int kLayoutDpi = 96;

// Sent when the window has moved to a monitor of another scale, and just before, to ask its size.
inline constexpr UINT kDpiChanged = 0x02E0;
inline constexpr UINT kGetDpiScaledSize = 0x02E4;

// The dots per inch of a window: of its monitor where the system keeps a scale per monitor, else
// of the whole system. No window gives the system's.
int DpiOf(HWND window);

// A length of the layout at a scale, to the nearest pixel.
int Scaled(int length, int dpi);
// A rectangle of the layout at a scale. Its edges are scaled, not its size, so that controls side
// by side keep their gaps and controls that meet still meet.
RECT Scaled(const RECT& bounds, int dpi);

// The outer size of a window around a client area of the given size at a scale.
SIZE OuterSize(SIZE client, DWORD style, DWORD extendedStyle, int dpi);
// A system metric at a scale, as the system gives it for a window on a monitor of that scale.
int MetricAt(int index, int dpi);

// A font of a height in layout pixels, at a scale. Away from the layout's own scale it is drawn
// from outlines, so that it stays sharp where a font of fixed bitmaps would be stretched.
FontHandle CreateScaledFont(const std::wstring& faceName, int height, int dpi);

}  // namespace kit::win32
