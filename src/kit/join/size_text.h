#pragma once

#include <string>
#include <utility>

#include "kit/files/byte_count.h"

namespace kit {

// A size as people read it: whole bytes below a KiB ("1 byte", "900 bytes"), else in the largest
// binary unit it reaches, to one decimal that is left out when it is 0 ("16 KiB", "4.5 GiB").
// Rounding never puts a larger size below a smaller one.
std::string SizeText(ByteCount bytes);

// Two sizes as SizeText gives them, each followed by its exact bytes ("4 GiB (4294967296
// bytes)") when the two would otherwise read the same.
std::pair<std::string, std::string> SizeTextsApart(ByteCount first, ByteCount second);

}  // namespace kit
