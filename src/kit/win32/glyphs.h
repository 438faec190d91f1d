#pragma once

#include <windows.h>

#include "../bit_button.h"

namespace kit::win32 {

// The 16 by 16 glyph of a kind of button, as a new icon that the caller owns, or nothing for a
// kind without one.
HICON CreateGlyph(TBitBtnKind kind);

}  // namespace kit::win32
