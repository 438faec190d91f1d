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

}  // namespace

std::optional<std::string> PartSetName(const PartSet& set,
                                       const std::vector<DirectoryChecksumList>& lists) {
  const std::string stem = Stem(set.before);
  const std::optional<std::string> derived =
      stem.empty() ? std::nullopt : std::optional(stem + set.after);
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
