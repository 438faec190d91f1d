#pragma once

#include <windows.h>

#include <string>

#include "window_handles.h"

namespace kit::win32 {

// The system's accessibility names an edit, a list, a combo box or a bar by the static text just
// before it among its siblings, and Wine names lists and bars by their own window text. A hidden
// static holds the name of such a control and stays just before it, wherever it is moved.
class AccessibleNameTag {
 public:
  // Names the control; a button or a static is named by its own text, and is left as it is.
  void Show(HWND control, const std::string& name);

 private:
  static LRESULT CALLBACK FollowControl(HWND control, UINT message, WPARAM wParam, LPARAM lParam,
                                        UINT_PTR id, DWORD_PTR tag);
  void Create(HWND control);

  WindowHandle tag_;
};

}  // namespace kit::win32
