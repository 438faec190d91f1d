#pragma once

#include <string>
#include <string_view>

namespace kit {

// Names, digests and checksum lists are compared by their ASCII letters and digits alone: the
// bytes of other scripts stay as they are, whatever the system's locale.
constexpr bool IsDigit(char character) {
  return character >= '0' && character <= '9';
}

constexpr char LowerLetter(char character) {
  return character >= 'A' && character <= 'Z' ? static_cast<char>(character + ('a' - 'A'))
                                              : character;
}

inline std::string Lower(std::string_view text) {
  std::string lower(text);
  for (char& character : lower) character = LowerLetter(character);
  return lower;
}

}  // namespace kit
