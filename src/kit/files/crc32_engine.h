#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "digest.h"

namespace kit {

// A CRC-32 over a library's function, given in pieces; its digest is written high byte first, as
// the lists write it.
template <class Library>
class Crc32Engine : public DigestEngine {
 public:
  void Add(std::span<const std::byte> bytes) override { crc_ = Library::Add(crc_, bytes); }
  std::vector<unsigned char> Finish() override {
    return {static_cast<unsigned char>(crc_ >> 24), static_cast<unsigned char>(crc_ >> 16),
            static_cast<unsigned char>(crc_ >> 8), static_cast<unsigned char>(crc_)};
  }

 private:
  std::uint32_t crc_ = Library::Start();
};

}  // namespace kit
