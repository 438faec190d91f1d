#pragma once

#include <cstdint>

#include "kit/files/byte_count.h"

namespace kit {

// The whole percentage that part / whole * 100 gives in 80-bit extended arithmetic: the quotient
// and then the product are each rounded to a 64-bit significand (to nearest, ties to even) and
// the product is truncated toward zero. So 1,024 of 1,050 gives 97, and 54,272 of 102,400 gives
// 52, as the rounded quotient of 0.53 falls just short of it. Computed in integers, so that every
// compiler and processor gives the same answer. A whole of 0 or less counts as all done: 100.
std::int64_t ExtendedPercent(ByteCount part, ByteCount whole);

}  // namespace kit
