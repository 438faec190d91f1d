#include "live_region.h"

#include <oleacc.h>

namespace kit::win32 {

namespace {

// UI Automation's LiveSetting property and its value Polite.
constexpr GUID kLiveSetting = {
    0xc12bcd8e, 0x2a8e, 0x4950, {0x8a, 0xe7, 0x36, 0x25, 0x11, 0x1d, 0x58, 0xeb}};
constexpr LONG kPolite = 1;

}  // namespace

LiveRegion::~LiveRegion() {
  Unmark();
}

void LiveRegion::Mark(HWND window) {
  Unmark();
  window_ = window;
  const HRESULT started = ::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
  comStarted_ = SUCCEEDED(started);
  // Without the annotation service the change is still announced; only readers that wait for
  // the mark stay silent.
  if (FAILED(::CoCreateInstance(CLSID_AccPropServices, nullptr, CLSCTX_INPROC_SERVER,
                                IID_IAccPropServices, reinterpret_cast<void**>(&services_)))) {
    services_ = nullptr;
    return;
  }
  VARIANT polite{};
  polite.vt = VT_I4;
  polite.lVal = kPolite;
  services_->SetHwndProp(window, static_cast<DWORD>(OBJID_CLIENT), CHILDID_SELF, kLiveSetting,
                         polite);
}

void LiveRegion::Announce() const {
  if (window_ != nullptr) {
    ::NotifyWinEvent(EVENT_OBJECT_LIVEREGIONCHANGED, window_, OBJID_CLIENT, CHILDID_SELF);
  }
}

void LiveRegion::Unmark() {
  if (services_ != nullptr) {
    MSAAPROPID property = kLiveSetting;
    services_->ClearHwndProps(window_, static_cast<DWORD>(OBJID_CLIENT), CHILDID_SELF, &property,
                              1);
    services_->Release();
    services_ = nullptr;
  }
  if (comStarted_) ::CoUninitialize();
  comStarted_ = false;
  window_ = nullptr;
}

}  // namespace kit::win32
