#pragma once

#include <utility>

namespace kit::windows {

// Owns one handle of the system and releases it when it goes. Kind names the handle type
// (Kind::Handle), the value of no handle (Kind::Empty()) and how to free one (Kind::Release).
template <class Kind>
class OwnedHandle {
 public:
  using Handle = typename Kind::Handle;

  OwnedHandle() = default;
  explicit OwnedHandle(Handle handle) : handle_(handle) {}
  OwnedHandle(OwnedHandle&& other) noexcept : handle_(other.Take()) {}
  OwnedHandle& operator=(OwnedHandle&& other) noexcept {
    if (this != &other) Reset(other.Take());
    return *this;
  }
  ~OwnedHandle() { Reset(); }

  Handle Get() const { return handle_; }
  explicit operator bool() const { return handle_ != Kind::Empty(); }
  // Gives the handle up to a new owner.
  Handle Take() { return std::exchange(handle_, Kind::Empty()); }
  void Reset(Handle handle = Kind::Empty()) {
    if (handle_ != Kind::Empty()) Kind::Release(handle_);
    handle_ = handle;
  }

 private:
  Handle handle_ = Kind::Empty();
};

}  // namespace kit::windows
