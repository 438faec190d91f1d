#pragma once

#include <oleacc.h>
#include <windows.h>

namespace kit::win32 {

// One property that screen readers read of a window's client in place of the system's own (its
// role, whether it is a live region), set through the system's annotation service for as long as
// this lives. Where the service is missing, the system's own property stays.
class AccessibleAnnotation {
 public:
  AccessibleAnnotation() = default;
  AccessibleAnnotation(const AccessibleAnnotation&) = delete;
  AccessibleAnnotation& operator=(const AccessibleAnnotation&) = delete;
  ~AccessibleAnnotation();

  void Set(HWND window, const MSAAPROPID& property, const VARIANT& value);
  void Clear();

 private:
  HWND window_ = nullptr;
  MSAAPROPID property_{};
  bool comStarted_ = false;
  IAccPropServices* services_ = nullptr;
};

}  // namespace kit::win32
