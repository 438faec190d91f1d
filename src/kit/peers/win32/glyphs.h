#pragma once

#include <windows.h>

#include "kit/widgets/bit_button.h"

namespace kit::win32 {

// The glyph of a kind of button, drawn 16 by 16 and shown size by size pixels, as a new icon that
// the caller owns, or nothing for a kind without one.
HICON CreateGlyph(TBitBtnKind kind, int size);

}  // namespace kit::win32
