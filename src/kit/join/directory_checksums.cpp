/*
 * Picks the checksum lists out of a directory's file names, reads each one and settles which of
 * its lines speak of files in that directory. For each list name, TextOf loads the text,
 * ParseChecksumList splits it into lines, and PlaceLines rewrites or drops the lines that carry a
 * path, asking NameHere. A list whose text cannot be had still appears in the result, with read
 * left false.
 */
#include "directory_checksums.h"

#include <array>
#include <optional>
#include <string_view>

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
    // The size is checked before anything is read, and the length again in the loop, as the file
    // may grow in the meantime.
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

// The name in the directory of the file that a path reaches, where it is one of the directory's
// files: by the path's own folder, or, through a link or another spelling of it, by identity.
std::optional<std::string> NameHere(FileSystem& system, const std::string& directory,
                                    const std::string& written) {
  const std::string path = system.PathFrom(directory, written);
  const std::string parent = system.ParentOf(path);
  // A path that is its own parent, such as a root, has no name to give.
  if (parent == path) return std::nullopt;
  const std::string_view delimiter = system.PathDelimiter();
  // With parent /a/b and path /a/b/c.bin, what is left is /c.bin; the loop then strips the
  // delimiter.
  std::string name = path.substr(parent.size());
  while (name.starts_with(delimiter)) name.erase(0, delimiter.size());
  if (name.empty()) return std::nullopt;
  if (parent == directory) return name;
  const std::optional<FileIdentity> file = system.Identify(path);
  // Two files that cannot be identified would compare equal as empty optionals, so the first must
  // have an identity.
  if (file && file == system.Identify(system.Subdirectory(directory, name))) return name;
  return std::nullopt;
}

void PlaceLines(FileSystem& system, const std::string& directory, DirectoryChecksumList& found) {
  std::vector<ChecksumLine> here;
  for (ChecksumLine& line : found.list.lines) {
    // A bare name is kept as written, whether or not the directory has such a file.
    if (system.HasFolder(line.name)) {
      const std::optional<std::string> name = NameHere(system, directory, line.name);
      if (!name) {
        ++found.elsewhereLines;
        continue;
      }
      line.name = *name;
    }
    here.push_back(std::move(line));
  }
  found.list.lines = std::move(here);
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
      PlaceLines(system, directory, found);
    }
    lists.push_back(std::move(found));
  }
  return lists;
}

}  // namespace kit
