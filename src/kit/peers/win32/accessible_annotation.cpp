/*
 * Overrides one accessibility property of a window's client area through COM; Set first undoes the
 * previous override, and Clear, which the destructor also runs, can be repeated without harm.
 */
#include "accessible_annotation.h"

namespace kit::win32 {

AccessibleAnnotation::~AccessibleAnnotation() {
  Clear();
}

void AccessibleAnnotation::Set(HWND window, const MSAAPROPID& property, const VARIANT& value) {
  Clear();
  window_ = window;
  property_ = property;
  comStarted_ = SUCCEEDED(::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED));
  if (FAILED(::CoCreateInstance(CLSID_AccPropServices, nullptr, CLSCTX_INPROC_SERVER,
                                IID_IAccPropServices, reinterpret_cast<void**>(&services_)))) {
    services_ = nullptr;
    return;
  }
  services_->SetHwndProp(window, static_cast<DWORD>(OBJID_CLIENT), CHILDID_SELF, property, value);
}

void AccessibleAnnotation::Clear() {
  if (services_ != nullptr) {
    services_->ClearHwndProps(window_, static_cast<DWORD>(OBJID_CLIENT), CHILDID_SELF, &property_,
                              1);
    services_->Release();
    services_ = nullptr;
  }
  // Only after the Release above: the service must be let go while COM is still up, and a
  // successful start needs one matching stop.
  if (comStarted_) ::CoUninitialize();
  comStarted_ = false;
  window_ = nullptr;
}

}  // namespace kit::win32
