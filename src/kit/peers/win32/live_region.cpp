#include "live_region.h"

namespace kit::win32 {

namespace {

// UI Automation's LiveSetting property and its value Polite.
constexpr GUID kLiveSetting = {
    0xc12bcd8e, 0x2a8e, 0x4950, {0x8a, 0xe7, 0x36, 0x25, 0x11, 0x1d, 0x58, 0xeb}};
constexpr LONG kPolite = 1;

}  // namespace

void LiveRegion::Mark(HWND window) {
  window_ = window;
  // Without the mark the change is still announced; only readers that wait for it stay silent.
  VARIANT polite{};
  polite.vt = VT_I4;
  polite.lVal = kPolite;
  liveSetting_.Set(window, kLiveSetting, polite);
}

void LiveRegion::Announce() const {
  if (window_ != nullptr) {
    ::NotifyWinEvent(EVENT_OBJECT_LIVEREGIONCHANGED, window_, OBJID_CLIENT, CHILDID_SELF);
  }
}

void LiveRegion::Unmark() {
  liveSetting_.Clear();
  window_ = nullptr;
}

}  // namespace kit::win32
