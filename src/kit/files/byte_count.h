#pragma once

#include <cstdint>

namespace kit {

// Every size, total and progress count is a signed 64-bit number of bytes, so that no file or
// selection is ever too large to count.
using ByteCount = std::int64_t;

}  // namespace kit
