#pragma once

#include <array>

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

// Every set of modifiers a key can be held with, for a toolkit that binds a key to each set the
// rule above lets through.
constexpr std::array<HeldModifiers, 8> EveryHeldModifiers() {
  std::array<HeldModifiers, 8> every{};
  for (unsigned bits = 0; bits < every.size(); ++bits) {
    every[bits] = {.shift = (bits & 1U) != 0, .control = (bits & 2U) != 0, .alt = (bits & 4U) != 0};
  }
  return every;
}

}  // namespace kit
