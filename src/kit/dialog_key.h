#pragma once

namespace kit {

// The modifier keys held down with a key.
struct HeldModifiers {
  bool shift = false;
  bool control = false;
  bool alt = false;
};

// Enter (opening a folder or clicking the focused button) and Esc (closing a drop-down list or
// clicking the cancel button) act as a dialog's keys only when pressed alone: with Shift, Ctrl or
// Alt held they are left to the toolkit.
constexpr bool ActsAsDialogKey(HeldModifiers held) {
  return !held.shift && !held.control && !held.alt;
}

}  // namespace kit
