#pragma once

#include <windows.h>

namespace kit::win32 {

// The keys that work in our windows as in a dialog: Esc for the cancel button (through the form,
// which knows about open drop-down lists), Enter for the focused control only, and Tab and the
// arrows as the system moves between controls. True when the message was used up.
bool TranslateDialogKeys(MSG& message);

}  // namespace kit::win32
