#pragma once

namespace kit {

enum class MouseButton { Left, Right, Other };

// One piece of the user's input on a list as a toolkit reports it, once the toolkit's list has
// handled it: what the input was, never what it means.
struct ListInput {
  // A mouse button went down, on this row; -1 where there is no row (below the last one).
  static ListInput Press(MouseButton button, int row) { return {true, button, row}; }
  // Anything else that may have moved the selection: a key, a drag, a button let go.
  static ListInput Other() { return {}; }

  bool press = false;
  MouseButton button = MouseButton::Left;
  int row = -1;
};

}  // namespace kit
