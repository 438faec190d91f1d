// CRC-32 from zlib, where the build found no faster library.
#include <zlib.h>

#include <algorithm>
#include <climits>

#include "crc32_engine.h"

namespace kit {

namespace {

class ZlibCrc32 {
 public:
  static std::uint32_t Start() { return static_cast<std::uint32_t>(::crc32(0, nullptr, 0)); }
  static std::uint32_t Add(std::uint32_t crc, std::span<const std::byte> bytes) {
    uLong value = crc;
    // zlib counts in unsigned int; a span may hold more.
    while (!bytes.empty()) {
      const std::size_t turn = std::min<std::size_t>(bytes.size(), UINT_MAX);
      value = ::crc32(value, reinterpret_cast<const Bytef*>(bytes.data()), static_cast<uInt>(turn));
      bytes = bytes.subspan(turn);
    }
    return static_cast<std::uint32_t>(value);
  }
};

}  // namespace

std::unique_ptr<DigestEngine> CreateCrc32Engine() {
  return std::make_unique<Crc32Engine<ZlibCrc32>>();
}

}  // namespace kit
