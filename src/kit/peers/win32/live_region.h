#pragma once

#include <windows.h>

#include "accessible_annotation.h"

namespace kit::win32 {

// A window whose new text screen readers read out when it changes, as they read a status line:
// marked for UI Automation as a polite live region, and announced when its control says so.
class LiveRegion {
 public:
  void Mark(HWND window);
  // Tells screen readers that the marked window's text has changed.
  void Announce() const;
  void Unmark();

 private:
  HWND window_ = nullptr;
  AccessibleAnnotation liveSetting_;
};

}  // namespace kit::win32
