#include "announcement_watch.h"

#include <algorithm>

namespace driver {

namespace {

// A win event hook calls back with no context of its own: the hook of the running test.
std::vector<HWND>* announcedWindows = nullptr;

void CALLBACK RecordAnnouncement(HWINEVENTHOOK, DWORD, HWND window, LONG, LONG, DWORD, DWORD) {
  if (announcedWindows != nullptr) announcedWindows->push_back(window);
}

}  // namespace

AnnouncementWatch::AnnouncementWatch(DWORD process)
    : hook_(::SetWinEventHook(EVENT_OBJECT_LIVEREGIONCHANGED, EVENT_OBJECT_LIVEREGIONCHANGED,
                              nullptr, RecordAnnouncement, process, 0, WINEVENT_OUTOFCONTEXT)) {
  announcedWindows = &windows_;
}

AnnouncementWatch::~AnnouncementWatch() {
  announcedWindows = nullptr;
  if (hook_ != nullptr) ::UnhookWinEvent(hook_);
}

bool AnnouncementWatch::Announced(HWND window) {
  MSG message;
  while (::PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) ::DispatchMessageW(&message);
  return std::find(windows_.begin(), windows_.end(), window) != windows_.end();
}

}  // namespace driver
