#pragma once

#include <windows.h>

namespace kit::win32 {

// Messages that our windows send one another. Notifications go to a control's parent; the parent
// hands them back to the control itself, whose peer knows what they mean.
enum ChildMessage : UINT {
  kReflectedCommand = WM_APP + 1,  // wParam, lParam: those of the parent's WM_COMMAND
  kReflectedDrawItem,              // lParam: the DRAWITEMSTRUCT of the parent's WM_DRAWITEM
};

// Hands a notification that a parent window received back to the child it came from. True when
// the message was one of them; result is then the answer.
bool ReflectToChild(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);

}  // namespace kit::win32
