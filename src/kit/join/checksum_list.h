#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "kit/files/byte_count.h"
#include "kit/files/digest.h"

namespace kit {

// One file that a checksum list speaks of: its name as the list writes it (a name of the
// list's directory), the digest in lower-case hexadecimal, and its size where the list gives it.
struct ChecksumLine {
  std::string name;
  DigestKind kind = DigestKind::Crc32;
  std::string digest;
  std::optional<ByteCount> size;
  bool operator==(const ChecksumLine&) const = default;
};

// What a checksum list says, and how much of it could not be read: a list is never taken to
// say more than it did.
struct ChecksumList {
  std::vector<ChecksumLine> lines;
  // Lines that say something but could not be read as a checksum.
  int unreadLines = 0;
};

// Whether a file is named as checksum lists are: a file manager's ".crc", ".sfv", ".md5",
// ".sha1", ".sha256", ".sha512" and the "MD5SUMS" ... "SHA512SUMS" of download sites.
bool IsChecksumListName(std::string_view name);

// Reads a checksum list's text, of the format its name and its lines say: a file manager's
// ".crc" ("filename=", "size=", "crc32="), ".sfv" (a name and its CRC-32 per line, ";"
// comments), the lines of md5sum, sha1sum, sha256sum and sha512sum (text and binary markers,
// escaped names) and their tagged form ("SHA256 (name) = ..."). Line ends may be CRLF and hex
// digits of either case.
ChecksumList ParseChecksumList(std::string_view name, std::string_view text);

}  // namespace kit
