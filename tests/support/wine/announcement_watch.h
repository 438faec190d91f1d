#pragma once

#include <windows.h>

#include <vector>

namespace driver {

// Watches one process for announcements of changed live text while it lives, as a screen reader
// hears them.
class AnnouncementWatch {
 public:
  explicit AnnouncementWatch(DWORD process);
  AnnouncementWatch(const AnnouncementWatch&) = delete;
  AnnouncementWatch& operator=(const AnnouncementWatch&) = delete;
  ~AnnouncementWatch();

  bool Hooked() const { return hook_ != nullptr; }
  // Whether the window has announced a change; the events come as messages to this thread.
  bool Announced(HWND window);

 private:
  std::vector<HWND> windows_;
  HWINEVENTHOOK hook_;
};

}  // namespace driver
