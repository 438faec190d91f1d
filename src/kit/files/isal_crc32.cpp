// CRC-32 from ISA-L, which computes it with the processor's carry-less multiply: the same value
// as zlib's, several times as fast.
#include <isa-l/crc.h>

#include "crc32_engine.h"

namespace kit {

namespace {

class IsalCrc32 {
 public:
  static std::uint32_t Start() { return 0; }
  static std::uint32_t Add(std::uint32_t crc, std::span<const std::byte> bytes) {
    return crc32_gzip_refl(crc, reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
  }
};

}  // namespace

std::unique_ptr<DigestEngine> CreateCrc32Engine() {
  return std::make_unique<Crc32Engine<IsalCrc32>>();
}

}  // namespace kit
