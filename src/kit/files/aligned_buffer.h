#pragma once

#include <cstddef>
#include <new>
#include <span>

namespace kit {

// Bytes on an address that is a multiple of an alignment, as unbuffered reads need; kept from
// one use to the next, and grown only when asked for more.
class AlignedBuffer {
 public:
  explicit AlignedBuffer(std::size_t alignment) : alignment_(alignment) {}
  AlignedBuffer(const AlignedBuffer&) = delete;
  AlignedBuffer& operator=(const AlignedBuffer&) = delete;
  ~AlignedBuffer() { Free(); }

  std::span<std::byte> Get(std::size_t size) {
    if (size > size_) {
      Free();
      bytes_ = static_cast<std::byte*>(::operator new (size, std::align_val_t{alignment_}));
      size_ = size;
    }
    return {bytes_, size};
  }

 private:
  void Free() {
    if (bytes_ != nullptr) ::operator delete (bytes_, std::align_val_t{alignment_});
    bytes_ = nullptr;
    size_ = 0;
  }

  std::size_t alignment_;
  std::byte* bytes_ = nullptr;
  std::size_t size_ = 0;
};

}  // namespace kit
