/*
 * Orders names by their ASCII-folded bytes, then by length, then by their exact bytes.
 */
#include "name_order.h"

#include <algorithm>

namespace kit {

namespace {

unsigned char Folded(char character) {
  // Unsigned, so that bytes from 0x80 up sort after ASCII letters.
  const auto byte = static_cast<unsigned char>(character);
  return byte >= 'A' && byte <= 'Z' ? static_cast<unsigned char>(byte + ('a' - 'A')) : byte;
}

}  // namespace

bool NameBefore(std::string_view left, std::string_view right) {
  const std::size_t common = std::min(left.size(), right.size());
  for (std::size_t index = 0; index < common; ++index) {
    const unsigned char a = Folded(left[index]);
    const unsigned char b = Folded(right[index]);
    if (a != b) return a < b;
  }
  if (left.size() != right.size()) return left.size() < right.size();
  // Reached only when the folded names are equal: "A.txt" comes before "a.txt".
  return left < right;
}

void SortNames(std::vector<std::string>& names) {
  std::sort(names.begin(), names.end(), NameBefore);
}

}  // namespace kit
