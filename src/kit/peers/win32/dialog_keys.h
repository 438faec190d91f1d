#pragma once

#include <windows.h>

namespace kit::win32 {

// The keys that work in our windows as in a dialog: Esc for the cancel button (through the form,
// which knows about open drop-down lists), Enter for the form's focused control only, Tab and
// Shift+Tab to where the form says, and the rest as the system's dialog manager handles them. True
// when the message was used up.
bool TranslateDialogKeys(MSG& message);

}  // namespace kit::win32
