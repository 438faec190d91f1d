#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "kit/files/file_system.h"

namespace kit {

// A kind of file that is whole of its own: joined byte for byte, two of them are not one file of
// that kind (an archive, a video with its index, a document, an image, a model's shard). Kinds
// whose files join into one (MPEG transport streams, MP3, text, gzip members) are none of these.
struct WholeFileKind {
  const char* many;  // "RAR archive volumes"
  const char* each;  // "an archive of its own"
  const char* one;   // "one archive"
};

// The kind that a file's first bytes say it is, if it is one of those.
const WholeFileKind* WholeFileKindOf(std::span<const std::byte> firstBytes);
// How many first bytes tell every kind.
inline constexpr std::size_t kKindBytes = 16;
// Whether a name's extension ("rar", "MP4") is that of a kind of whole files.
bool IsWholeFileExtension(std::string_view extension);

// What the selected files are, where each is a whole file of a kind: how many, and the kind
// where they share one.
struct WholeFiles {
  std::size_t count = 0;
  const WholeFileKind* kind = nullptr;  // none where the kinds differ
};

// Reads the first bytes of each file (one small read each) and tells whether two or more of them
// are whole files of a kind and none is anything else; a file that cannot be read, or is empty,
// is left out, for the run to tell of.
std::optional<WholeFiles> FindWholeFiles(FileSystem& system, const std::vector<std::string>& paths);

// The question a join of such files asks, in one paragraph, as a screen reader reads a box.
std::string WholeFilesQuestion(const WholeFiles& files);

}  // namespace kit
