/*
 * Converts between UTF-8 and UTF-16 held in wide strings, one code point at a time. Widen decodes
 * with DecodeOne and splits values from 0x10000 up into surrogate pairs; Narrow joins such pairs
 * again and writes the bytes with EncodeOne. Malformed UTF-8 does not stop the conversion but
 * gives replacement characters.
 */
#include "wide_text.h"

#include <cstdint>

namespace kit::windows {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

bool IsContinuation(unsigned char byte) {
  return (byte & 0xC0) == 0x80;
}

// Decodes one code point at text[index], advancing index; malformed bytes give U+FFFD.
char32_t DecodeOne(std::string_view text, std::size_t& index) {
  // The index must lie within the text. It moves on even for a bad byte, so Widen's loop ends.
  const auto lead = static_cast<unsigned char>(text[index++]);
  if (lead < 0x80) return lead;
  // The lead byte tells how many continuation bytes follow, and the smallest value that needs
  // that many: a longer encoding than needed is malformed.
  int length = 0;
  char32_t value = 0;
  char32_t smallest = 0;
  if ((lead & 0xE0) == 0xC0) {
    length = 1;
    value = lead & 0x1F;
    smallest = 0x80;
  } else if ((lead & 0xF0) == 0xE0) {
    length = 2;
    value = lead & 0x0F;
    smallest = 0x800;
  } else if ((lead & 0xF8) == 0xF0) {
    length = 3;
    value = lead & 0x07;
    smallest = 0x10000;
  } else {
    return kReplacement;
  }
  for (int count = 0; count < length; ++count) {
    if (index >= text.size() || !IsContinuation(static_cast<unsigned char>(text[index]))) {
      // The byte that breaks the sequence is not consumed but decoded next: E2 41 gives U+FFFD and
      // then "A".
      return kReplacement;
    }
    // Each continuation byte adds six bits: E2 82 AC goes from 0x2 through 0x82 to 0x20AC.
    value = (value << 6) | (static_cast<unsigned char>(text[index++]) & 0x3F);
  }
  // C0 80 decodes to 0, below the 0x80 that needs two bytes, and is replaced.
  return value < smallest || value > 0x10FFFF ? kReplacement : value;
}

void EncodeOne(char32_t value, std::string& text) {
  if (value < 0x80) {
    text += static_cast<char>(value);
  } else if (value < 0x800) {
    text += static_cast<char>(0xC0 | (value >> 6));
    text += static_cast<char>(0x80 | (value & 0x3F));
  } else if (value < 0x10000) {
    text += static_cast<char>(0xE0 | (value >> 12));
    text += static_cast<char>(0x80 | ((value >> 6) & 0x3F));
    text += static_cast<char>(0x80 | (value & 0x3F));
  } else {
    text += static_cast<char>(0xF0 | (value >> 18));
    text += static_cast<char>(0x80 | ((value >> 12) & 0x3F));
    text += static_cast<char>(0x80 | ((value >> 6) & 0x3F));
    text += static_cast<char>(0x80 | (value & 0x3F));
  }
}

bool IsHighSurrogate(char32_t unit) {
  return unit >= 0xD800 && unit <= 0xDBFF;
}

bool IsLowSurrogate(char32_t unit) {
  return unit >= 0xDC00 && unit <= 0xDFFF;
}

}  // namespace

std::wstring Widen(std::string_view text) {
  std::wstring wide;
  // Enough for any input: four bytes give at most two units, and each replacement uses up at least
  // one byte.
  wide.reserve(text.size());
  for (std::size_t index = 0; index < text.size();) {
    const char32_t value = DecodeOne(text, index);
    if (value >= 0x10000) {
      // U+1F600 leaves 0xF600, whose upper bits give D83D and whose lower ten give DE00.
      wide += static_cast<wchar_t>(0xD800 + ((value - 0x10000) >> 10));
      wide += static_cast<wchar_t>(0xDC00 + ((value - 0x10000) & 0x3FF));
    } else {
      wide += static_cast<wchar_t>(value);
    }
  }
  return wide;
}

std::string Narrow(std::wstring_view text) {
  std::string narrow;
  narrow.reserve(text.size());
  for (std::size_t index = 0; index < text.size(); ++index) {
    // Keeps 16 bits of each element, also where wchar_t is wider or signed.
    char32_t value = static_cast<std::uint16_t>(text[index]);
    if (IsHighSurrogate(value) && index + 1 < text.size()) {
      const char32_t low = static_cast<std::uint16_t>(text[index + 1]);
      if (IsLowSurrogate(low)) {
        value = 0x10000 + ((value - 0xD800) << 10) + (low - 0xDC00);
        ++index;
      }
    }
    // A surrogate without its partner arrives here alone and becomes three bytes, which Widen
    // turns back into the same unit.
    EncodeOne(value, narrow);
  }
  return narrow;
}

}  // namespace kit::windows
