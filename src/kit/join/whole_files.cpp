/*
 * Recognises files that are complete on their own by their first bytes, so that a join of them can
 * be questioned. FindWholeFiles reads the start of each path, looks it up in the signature table
 * through WholeFileKindOf and gathers a count and, where the files agree, their kind;
 * WholeFilesQuestion words that result. IsWholeFileExtension answers from the same table by name
 * alone, reading no file.
 */
#include "whole_files.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "kit/text/ascii_text.h"

namespace kit {

namespace {

struct Signature {
  std::size_t offset;
  std::string_view bytes;
  WholeFileKind kind;
  const char* extensions;  // as names give them, lower case, space-separated
};

using namespace std::string_view_literals;

// The one table of kinds: their first bytes, their words, their names' extensions.
const std::array<Signature, 10> kSignatures{{
    {0, "Rar!\x1A\x07"sv, {"RAR archive volumes", "an archive of its own", "one archive"}, "rar"},
    {0, "PK\x03\x04"sv, {"zip archives", "an archive of its own", "one archive"}, "zip"},
    {0, "PK\x05\x06"sv, {"zip archives", "an archive of its own", "one archive"}, "zip"},
    {0, "7z\xBC\xAF\x27\x1C"sv, {"7z archives", "an archive of its own", "one archive"}, "7z"},
    {4, "ftyp"sv, {"MP4 videos", "a video of its own", "one video"}, "mp4 m4v mov 3gp"},
    {0, "\x1A\x45\xDF\xA3"sv, {"Matroska videos", "a video of its own", "one video"}, "mkv webm"},
    {0, "%PDF-"sv, {"PDF documents", "a document of its own", "one document"}, "pdf"},
    {0, "\x89PNG\r\n\x1A\n"sv, {"PNG images", "an image of its own", "one image"}, "png"},
    {0, "\xFF\xD8\xFF"sv, {"JPEG images", "an image of its own", "one image"}, "jpg jpeg"},
    {0, "GGUF"sv, {"GGUF model files", "a model file of its own", "one model"}, "gguf"},
}};

bool Begins(std::span<const std::byte> bytes, const Signature& signature) {
  // Keeps the comparison inside the bytes read: "ftyp" at offset 4 needs 4 + 4 = 8 bytes, so a
  // 6-byte file cannot match it.
  if (bytes.size() < signature.offset + signature.bytes.size()) return false;
  return std::memcmp(bytes.data() + signature.offset, signature.bytes.data(),
                     signature.bytes.size()) == 0;
}

// The first bytes of a file, as many as it has up to kKindBytes; nothing where it cannot be read.
std::optional<std::vector<std::byte>> FirstBytes(FileSystem& system, const std::string& path) {
  try {
    std::vector<std::byte> bytes(kKindBytes);
    // Cut to what was read, so that a short file is not judged by the zeros the buffer began with.
    bytes.resize(system.ReadStart(path, bytes));
    return bytes;
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

}  // namespace

const WholeFileKind* WholeFileKindOf(std::span<const std::byte> firstBytes) {
  for (const Signature& signature : kSignatures) {
    // Points into the constant table, so the result stays valid and nobody frees it.
    if (Begins(firstBytes, signature)) return &signature.kind;
  }
  return nullptr;
}

bool IsWholeFileExtension(std::string_view extension) {
  const std::string lower = Lower(extension);
  if (lower.empty()) return false;
  return std::any_of(kSignatures.begin(), kSignatures.end(), [&](const Signature& signature) {
    std::string_view extensions = signature.extensions;
    // Takes one word per turn: for "mov", "mp4 " and "m4v " are removed before it matches. The
    // last word has no space after it, so the whole rest is compared and then removed.
    while (!extensions.empty()) {
      const std::size_t space = extensions.find(' ');
      if (extensions.substr(0, space) == lower) return true;
      extensions.remove_prefix(space == std::string_view::npos ? extensions.size() : space + 1);
    }
    return false;
  });
}

std::optional<WholeFiles> FindWholeFiles(FileSystem& system,
                                         const std::vector<std::string>& paths) {
  WholeFiles whole;
  bool mixed = false;
  for (const std::string& path : paths) {
    const std::optional<std::vector<std::byte>> bytes = FirstBytes(system, path);
    if (!bytes || bytes->empty()) continue;
    const WholeFileKind* kind = WholeFileKindOf(*bytes);
    // A single readable file of no known kind ends the search, whatever was counted before it.
    if (kind == nullptr) return std::nullopt;
    // Kinds are compared by their words as well as by address, because zip has two table entries:
    // one file beginning "PK\x03\x04" and one beginning "PK\x05\x06" are still both "zip
    // archives".
    if (whole.count > 0 && kind != whole.kind &&
        (whole.kind == nullptr || std::strcmp(kind->many, whole.kind->many) != 0)) {
      mixed = true;
    }
    if (whole.count == 0) whole.kind = kind;
    ++whole.count;
  }
  if (whole.count < 2) return std::nullopt;
  // Cleared only after the loop, so that each file is compared with the first kind found.
  if (mixed) whole.kind = nullptr;
  return whole;
}

std::string WholeFilesQuestion(const WholeFiles& files) {
  const std::string count = std::to_string(files.count);
  if (files.kind == nullptr) {
    return "These " + count +
           " files are each a whole file of its own kind: joined byte for byte they do not make "
           "one file. Join anyway?";
  }
  return "These " + count + " files are " + files.kind->many + ", each " + files.kind->each +
         ": joined byte for byte they do not make " + files.kind->one + ". Join anyway?";
}

}  // namespace kit
