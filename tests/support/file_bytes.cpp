/*
 * Makes repeatable test content, moves it between memory and disk byte for byte, and turns UTF-8
 * text into paths and back. A path that cannot be opened or written ends in a runtime_error that
 * names it.
 */
#include "support/file_bytes.h"

#include <fstream>
#include <iterator>
#include <stdexcept>

namespace test {

std::string PatternBytes(std::size_t count, unsigned seed) {
  std::string bytes(count, '\0');
  // Unsigned arithmetic wraps, so any seed is valid; seed 0 starts from state 1.
  std::uint32_t state = seed * 2654435761u + 1;
  for (char& byte : bytes) {
    state = state * 1664525u + 1013904223u;
    // The top byte is used because the low bits of such a generator have short cycles: the lowest
    // byte would repeat every 256 bytes.
    byte = static_cast<char>(state >> 24);
  }
  return bytes;
}

void WriteBytes(const std::filesystem::path& path, std::string_view bytes) {
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!file) throw std::runtime_error("cannot write " + path.string());
}

std::string ReadBytes(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) throw std::runtime_error("cannot read " + path.string());
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

}  // namespace test

namespace test {

std::filesystem::path PathOf(const std::string& text) {
  return std::filesystem::path(std::u8string(text.begin(), text.end()));
}

std::string TextOf(const std::filesystem::path& path) {
  const std::u8string text = path.u8string();
  return std::string(text.begin(), text.end());
}

}  // namespace test
