#include "checksum_list.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <utility>

#include "kit/text/ascii_text.h"

namespace kit {

namespace {

struct KindName {
  DigestKind kind;
  const char* tag;        // as the tagged form writes it
  const char* extension;  // of a list of that kind alone
  const char* listName;   // as download sites name a list of that kind
};

constexpr std::array<KindName, 5> kKinds{{
    {DigestKind::Crc32, "CRC32", ".sfv", ""},
    {DigestKind::Md5, "MD5", ".md5", "md5sums"},
    {DigestKind::Sha1, "SHA1", ".sha1", "sha1sums"},
    {DigestKind::Sha256, "SHA256", ".sha256", "sha256sums"},
    {DigestKind::Sha512, "SHA512", ".sha512", "sha512sums"},
}};

bool EndsWith(std::string_view text, std::string_view end) {
  return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

bool IsSpace(char character) {
  return character == ' ' || character == '\t';
}

std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && IsSpace(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsSpace(text.back())) text.remove_suffix(1);
  return text;
}

bool IsHex(std::string_view text) {
  return !text.empty() && std::all_of(text.begin(), text.end(), [](char character) {
    return (character >= '0' && character <= '9') || (character >= 'a' && character <= 'f') ||
           (character >= 'A' && character <= 'F');
  });
}

// The kind whose digest has so many digits, if any.
std::optional<DigestKind> KindOfDigits(std::size_t digits) {
  for (const KindName& entry : kKinds) {
    if (entry.kind != DigestKind::Crc32 && DigestDigits(entry.kind) == digits) return entry.kind;
  }
  return std::nullopt;
}

// The one kind a list's name promises, if it promises one.
std::optional<DigestKind> KindOfListName(const std::string& lowerName) {
  for (const KindName& entry : kKinds) {
    if (EndsWith(lowerName, entry.extension) ||
        (*entry.listName != '\0' && lowerName == entry.listName)) {
      return entry.kind;
    }
  }
  return std::nullopt;
}

// A name as the list writes it, relative to the list's directory.
std::string PlainName(std::string name) {
  while (name.starts_with("./")) name.erase(0, 2);
  return name;
}

// md5sum and its kin write "\" before a line whose name holds a backslash or a line end.
std::optional<std::string> Unescaped(std::string_view name) {
  std::string plain;
  for (std::size_t index = 0; index < name.size(); ++index) {
    if (name[index] != '\\') {
      plain += name[index];
      continue;
    }
    if (++index == name.size()) return std::nullopt;
    switch (name[index]) {
      case '\\':
        plain += '\\';
        break;
      case 'n':
        plain += '\n';
        break;
      case 'r':
        plain += '\r';
        break;
      default:
        return std::nullopt;
    }
  }
  return plain;
}

// The kind a tagged line names first: "SHA256 (name) = ...", "CRC32 (name) = ..." as rhash writes
// it.
std::optional<DigestKind> TaggedKind(std::string_view line) {
  for (const KindName& entry : kKinds) {
    const std::string_view tag = entry.tag;
    if (line.starts_with(tag) && line.substr(tag.size()).starts_with(" (")) return entry.kind;
  }
  return std::nullopt;
}

// The lines of a text, without their line ends and without lines that hold nothing.
std::vector<std::string_view> LinesOf(std::string_view text) {
  std::vector<std::string_view> lines;
  while (!text.empty()) {
    const std::size_t end = std::min(text.find('\n'), text.size());
    std::string_view line = text.substr(0, end);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (!Trimmed(line).empty()) lines.push_back(line);
    text.remove_prefix(std::min(end + 1, text.size()));
  }
  return lines;
}

class ListReader {
 public:
  explicit ListReader(std::optional<DigestKind> promised) : promised_(promised) {}

  ChecksumList Take() { return std::move(list_); }

  void Add(std::string name, DigestKind kind, std::string_view digest,
           std::optional<ByteCount> size = std::nullopt) {
    const bool fits = (!promised_ || *promised_ == kind) && digest.size() == DigestDigits(kind) &&
                      IsHex(digest) && !name.empty();
    if (!fits) return Unread();
    list_.lines.push_back({PlainName(std::move(name)), kind, Lower(digest), size});
  }
  void Unread() { ++list_.unreadLines; }

  // A file manager's ".crc": the joined file's name, size and CRC-32, one "key=value" a line.
  void ReadSplitterList(const std::vector<std::string_view>& lines) {
    std::string name, crc;
    std::optional<ByteCount> size;
    for (const std::string_view line : lines) {
      const std::size_t equals = line.find('=');
      if (equals == std::string_view::npos) {
        Unread();
        continue;
      }
      const std::string key = Lower(Trimmed(line.substr(0, equals)));
      const std::string_view value = Trimmed(line.substr(equals + 1));
      if (key == "filename") name = value;
      if (key == "crc32") crc = value;
      if (key == "size") size = Number(value);
    }
    Add(std::move(name), DigestKind::Crc32, crc, size);
  }

  // ".sfv": a name, then its CRC-32 last on the line; ";" begins a comment.
  void ReadSfvLine(std::string_view line) {
    line = Trimmed(line);
    if (line.starts_with(';')) return;
    const std::size_t space = line.find_last_of(" \t");
    if (space == std::string_view::npos) return Unread();
    Add(std::string(Trimmed(line.substr(0, space))), DigestKind::Crc32, line.substr(space + 1));
  }

  // md5sum and its kin: "DIGEST  NAME", "DIGEST *NAME" or "KIND (NAME) = DIGEST", with "\"
  // first where the name is escaped.
  void ReadDigestLine(std::string_view line) {
    if (line.starts_with('#')) return;
    const bool escaped = line.starts_with('\\');
    if (escaped) line.remove_prefix(1);
    const auto add = [&](std::string_view name, DigestKind kind, std::string_view digest) {
      const std::optional<std::string> plain = escaped ? Unescaped(name) : std::string(name);
      if (!plain) return Unread();
      Add(*plain, kind, digest);
    };
    if (const std::optional<DigestKind> tagged = TaggedKind(line)) {
      const std::size_t open = line.find(" (");
      const std::size_t close = line.rfind(") = ");
      if (close == std::string_view::npos || close < open) return Unread();
      return add(line.substr(open + 2, close - open - 2), *tagged, Trimmed(line.substr(close + 4)));
    }
    const std::size_t space = line.find(' ');
    if (space == std::string_view::npos) return Unread();
    const std::string_view digest = line.substr(0, space);
    std::string_view name = line.substr(space + 1);
    // Two spaces, or " *" for a file read as binary; one space as BSD's own tools write it.
    if (name.starts_with(' ') || name.starts_with('*')) name.remove_prefix(1);
    const std::optional<DigestKind> kind = KindOfDigits(digest.size());
    if (!kind) return Unread();
    add(name, *kind, digest);
  }

 private:
  static std::optional<ByteCount> Number(std::string_view text) {
    ByteCount value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value < 0) return std::nullopt;
    return value;
  }

  std::optional<DigestKind> promised_;
  ChecksumList list_;
};

}  // namespace

bool IsChecksumListName(std::string_view name) {
  const std::string lower = Lower(name);
  return EndsWith(lower, ".crc") || KindOfListName(lower).has_value();
}

ChecksumList ParseChecksumList(std::string_view name, std::string_view text) {
  // Lists written on Windows begin with a byte order mark, which is no part of the first name.
  constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
  if (text.starts_with(kByteOrderMark)) text.remove_prefix(kByteOrderMark.size());
  const std::string lower = Lower(name);
  const bool splitterList = EndsWith(lower, ".crc");
  const std::optional<DigestKind> promised =
      splitterList ? std::optional(DigestKind::Crc32) : KindOfListName(lower);
  ListReader reader(promised);
  // A tagged line is read as one in a list of any format ("CRC32 (name) = ..." in rhash's ".sfv").
  std::vector<std::string_view> untagged;
  bool tagged = false;
  for (const std::string_view line : LinesOf(text)) {
    if (TaggedKind(line)) {
      tagged = true;
      reader.ReadDigestLine(line);
    } else if (splitterList) {
      untagged.push_back(line);
    } else if (promised == DigestKind::Crc32) {
      reader.ReadSfvLine(line);
    } else {
      reader.ReadDigestLine(line);
    }
  }
  if (splitterList && (!untagged.empty() || !tagged)) reader.ReadSplitterList(untagged);
  return reader.Take();
}

}  // namespace kit
