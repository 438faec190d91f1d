#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

namespace test {

// Bytes of every value, different for each seed, so that misplaced blocks show.
std::string PatternBytes(std::size_t count, unsigned seed);
void WriteBytes(const std::filesystem::path& path, std::string_view bytes);
std::string ReadBytes(const std::filesystem::path& path);

// A path from the program's UTF-8 text, and back.
std::filesystem::path PathOf(const std::string& text);
std::string TextOf(const std::filesystem::path& path);

}  // namespace test
