#include "directory_checksums.h"

#include <array>

#include "kit/files/binary_file.h"

namespace kit {

namespace {

// A list of a few thousand parts holds well under this.
constexpr ByteCount kLargestList = 4 << 20;

std::optional<std::string> TextOf(FileSystem& system, const std::string& path) {
  try {
    BinaryFile file;
    file.Assign(system, path);
    file.OpenForReading();
    if (file.Size() > kLargestList) return std::nullopt;
    std::string text;
    std::array<std::byte, 64 * 1024> buffer{};
    for (std::size_t read; (read = file.Read(buffer)) > 0;) {
      text.append(reinterpret_cast<const char*>(buffer.data()), read);
      if (static_cast<ByteCount>(text.size()) > kLargestList) return std::nullopt;
    }
    file.Close();
    return text;
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

}  // namespace

std::vector<DirectoryChecksumList> ReadDirectoryChecksums(FileSystem& system,
                                                          const std::string& directory,
                                                          const std::vector<std::string>& names) {
  std::vector<DirectoryChecksumList> lists;
  for (const std::string& name : names) {
    if (!IsChecksumListName(name)) continue;
    const std::optional<std::string> text = TextOf(system, system.Subdirectory(directory, name));
    DirectoryChecksumList found{.name = name};
    if (text) {
      found.list = ParseChecksumList(name, *text);
      found.read = true;
    }
    lists.push_back(std::move(found));
  }
  return lists;
}

}  // namespace kit
