#pragma once

#include <windows.h>

struct IAccPropServices;

namespace kit::win32 {

// A window whose new text screen readers read out when it changes, as they read a status line:
// marked for UI Automation as a polite live region, and announced after each change.
class LiveRegion {
 public:
  LiveRegion() = default;
  LiveRegion(const LiveRegion&) = delete;
  LiveRegion& operator=(const LiveRegion&) = delete;
  ~LiveRegion();

  void Mark(HWND window);
  // Tells screen readers that the marked window's text has changed.
  void Announce() const;
  void Unmark();

 private:
  HWND window_ = nullptr;
  bool comStarted_ = false;
  IAccPropServices* services_ = nullptr;
};

}  // namespace kit::win32
