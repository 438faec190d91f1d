#include "part_set_name.h"

#include <string_view>

#include "kit/text/ascii_text.h"

namespace kit {

namespace {

bool IsSeparator(char character) {
  return character == '.' || character == '_' || character == '-' || character == ' ';
}

void DropTrailingSeparators(std::string& text) {
  while (!text.empty() && IsSeparator(text.back())) text.pop_back();
}

// What is left of the text before the number without what only leads to it: "clip" of
// "clip.part" and of "clip.".
std::string Stem(std::string before) {
  DropTrailingSeparators(before);
  constexpr std::string_view kWord = "part";
  const std::size_t size = before.size();
  if (size > kWord.size() && Lower(std::string_view(before).substr(size - kWord.size())) == kWord &&
      IsSeparator(before[size - kWord.size() - 1])) {
    before.resize(size - kWord.size());
    DropTrailingSeparators(before);
  }
  return before;
}

// A name of a file in the list's own directory.
bool IsPlainName(std::string_view name) {
  return !name.empty() && name != "." && name != ".." &&
         name.find_first_of("/\\") == std::string_view::npos;
}

// The name the parts' own names give: an archive's is the volume it names apart, which
// archivers open; split's letters after its own prefix "x" keep nothing of the file's name.
std::optional<std::string> NameByScheme(const PartSet& set) {
  if (set.named) return set.named->name;
  if (set.scheme == Scheme::Letters && set.before == "x") return std::nullopt;
  const std::string stem = Stem(set.before);
  if (stem.empty()) return std::nullopt;
  return stem + set.after;
}

}  // namespace

std::optional<std::string> PartSetName(const PartSet& set,
                                       const std::vector<DirectoryChecksumList>& lists) {
  const std::optional<std::string> derived = NameByScheme(set);
  for (const DirectoryChecksumList& found : lists) {
    const std::string name = Lower(found.name);
    // "video.mkv.crc" beside "video.mkv.001", "clip.crc" beside "clip.part1".
    const bool ofTheSet =
        name.ends_with(".crc") && (name == Lower(set.before + "crc" + set.after) ||
                                   (derived && name == Lower(*derived + ".crc")));
    if (!ofTheSet || !found.read || found.list.lines.size() != 1) continue;
    const std::string& joined = found.list.lines.front().name;
    if (IsPlainName(joined)) return joined;
  }
  return derived;
}

}  // namespace kit
