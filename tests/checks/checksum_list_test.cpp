// Checksum lists as splitters, download sites and the checksum tools write them.
#include "kit/join/checksum_list.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using kit::ChecksumLine;
using kit::DigestKind;

// Checks which file names count as checksum lists and how ParseChecksumList() turns a list's name
// and text into lines. Both arguments matter: the name settles the layout or the kind of digest,
// and where it tells nothing, the number of digits does. Lines that give no usable checksum are
// counted instead of returned, so each case states both results. The sample digests are mere digit
// patterns of the right length, since the parser is given no file contents to compare them with.
const std::string kMd5 = "0123456789abcdef0123456789abcdef";
const std::string kSha1 = "0123456789abcdef0123456789abcdef01234567";
// Twice 32 digits makes the 64 of a SHA-256, and doubling again makes the 128 of a SHA-512.
const std::string kSha256 = kMd5 + kMd5;
const std::string kSha512 = kSha256 + kSha256;

TEST(ChecksumList, NamesThatHoldChecksums) {
  for (const char* name : {"clip.crc", "clip.SFV", "parts.md5", "x.sha1", "x.sha256", "x.sha512",
                           "MD5SUMS", "SHA1SUMS", "SHA256SUMS", "sha512sums"}) {
    EXPECT_TRUE(kit::IsChecksumListName(name)) << name;
  }
  // The telling extension has to come last, so "SHA256SUMS.asc" is no list, and a bare "crc" or
  // "md5" without a dot is an ordinary name.
  for (const char* name :
       {"clip.part1", "clip.001", "crc", "SHA256SUMS.asc", "x.sha256.sig", "readme.txt", "md5"}) {
    EXPECT_FALSE(kit::IsChecksumListName(name)) << name;
  }
}

TEST(ChecksumList, ReadsEveryFormatOfTheTools) {
  // A line has to keep what the name promises: 32 digits in SHA256SUMS are unread, though the same
  // line in checksums.txt is taken as MD5. A tagged line is held to the name too, so in SHA256SUMS
  // "MD5 (a)" is counted and "SHA256 (b)" is read.
  const struct {
    const char* what;
    std::string name;
    std::string text;
    // Digits are expected in lower case whatever the list holds. The last field is the size,
    // filled in here only from the size= line of a .crc; 4831838208 is above 4294967295, so it
    // does not fit in 32 bits.
    std::vector<ChecksumLine> lines;
    // Blank lines and comments are not counted. A .crc of key=value lines counts as one whole: two
    // lines without a crc32 give 1, and so does an empty text. Elsewhere each bad line counts:
    // "hello" and a 31-digit digest give 2.
    int unread;
  } cases[] = {
      {"a file manager's .crc, CRLF",
       "video.crc",
       "filename=video.mkv\r\nsize=4831838208\r\ncrc32=1A2B3C4D\r\n",
       {{"video.mkv", DigestKind::Crc32, "1a2b3c4d", 4831838208}},
       0},
      {".crc without its CRC", "video.crc", "filename=video.mkv\nsize=12\n", {}, 1},
      {"an empty .crc", "video.crc", "", {}, 1},
      {".sfv with comments and a name with spaces",
       "clip.sfv",
       "; made by a tool\n;\nclip.part1 DEADBEEF\nmy clip.part2\t0badc0de\r\n",
       {{"clip.part1", DigestKind::Crc32, "deadbeef", {}},
        {"my clip.part2", DigestKind::Crc32, "0badc0de", {}}},
       0},
      {".sfv with a line that is no checksum", "clip.sfv", "clip.part1 XYZ\nclip.part2\n", {}, 2},
      {"md5sum, text and binary markers",
       "parts.md5",
       kMd5 + "  clip.part1\n" + kMd5 + " *clip.part2\n",
       {{"clip.part1", DigestKind::Md5, kMd5, {}}, {"clip.part2", DigestKind::Md5, kMd5, {}}},
       0},
      {"sha256sum, upper-case digits, CRLF, ./ before the name",
       "SHA256SUMS",
       "0123456789ABCDEF0123456789ABCDEF0123456789ABCDEF0123456789ABCDEF  ./clip.part1\r\n",
       {{"clip.part1", DigestKind::Sha256, kSha256, {}}},
       0},
      {"escaped names",
       "x.sha1",
       "\\" + kSha1 + "  back\\\\slash\n\\" + kSha1 + "  two\\nlines\n",
       {{"back\\slash", DigestKind::Sha1, kSha1, {}}, {"two\nlines", DigestKind::Sha1, kSha1, {}}},
       0},
      {"the tagged form, also escaped",
       "CHECKSUM.sha512",
       "SHA512 (clip.part1) = " + kSha512 + "\n\\SHA512 (a\\\\b) = " + kSha512 + "\n",
       {{"clip.part1", DigestKind::Sha512, kSha512, {}}, {"a\\b", DigestKind::Sha512, kSha512, {}}},
       0},
      {"kinds told by their digits where the name does not tell",
       "checksums.txt",
       kMd5 + "  a\n",
       {{"a", DigestKind::Md5, kMd5, {}}},
       0},
      {"a digest of another kind than the name promises", "SHA256SUMS", kMd5 + "  a\n", {}, 1},
      {"the tagged form of several kinds in one list",
       "SHA256SUMS",
       "MD5 (a) = " + kMd5 + "\nSHA256 (b) = " + kSha256 + "\n",
       {{"b", DigestKind::Sha256, kSha256, {}}},
       1},
      {"lines that are no checksum", "MD5SUMS", "hello\n" + kMd5.substr(1) + "  a\n", {}, 2},
      // Lists written on Windows begin with a byte order mark, before the first name.
      {"sha1sum's list with a byte order mark and CRLF",
       "video.sha1",
       "\xEF\xBB\xBF" + kSha1 + "  video.mkv.001\r\n" + kSha1 + "  video.mkv.002\r\n",
       {{"video.mkv.001", DigestKind::Sha1, kSha1, {}},
        {"video.mkv.002", DigestKind::Sha1, kSha1, {}}},
       0},
      {"md5sum -b's list with a byte order mark",
       "video.md5",
       "\xEF\xBB\xBF" + kMd5 + " *video.mkv.001\r\n",
       {{"video.mkv.001", DigestKind::Md5, kMd5, {}}},
       0},
      {".sfv with a byte order mark before its first name",
       "video.sfv",
       "\xEF\xBB\xBFvideo.mkv.001 1A2B3C4D\r\nvideo.mkv.002 0BADC0DE\r\n",
       {{"video.mkv.001", DigestKind::Crc32, "1a2b3c4d", {}},
        {"video.mkv.002", DigestKind::Crc32, "0badc0de", {}}},
       0},
      {".sfv with a byte order mark before its comment",
       "video.sfv",
       "\xEF\xBB\xBF; made on Windows\r\nvideo.mkv.001 1A2B3C4D\r\n",
       {{"video.mkv.001", DigestKind::Crc32, "1a2b3c4d", {}}},
       0},
      // rhash --bsd writes its default CRC-32 tagged; a .sfv or a .crc so written is read.
      {"rhash --bsd's CRC32 saved as .sfv",
       "video.sfv",
       "CRC32 (video.mkv.001) = 1a2b3c4d\nCRC32 (my video.mkv.002) = 0BADC0DE\n",
       {{"video.mkv.001", DigestKind::Crc32, "1a2b3c4d", {}},
        {"my video.mkv.002", DigestKind::Crc32, "0badc0de", {}}},
       0},
      {"rhash --bsd's CRC32 saved as .crc",
       "video.crc",
       "CRC32 (video.mkv) = 1a2b3c4d\n",
       {{"video.mkv", DigestKind::Crc32, "1a2b3c4d", {}}},
       0},
      {"a tagged digest of another kind in a .sfv",
       "video.sfv",
       "MD5 (video.mkv.001) = " + kMd5 + "\nvideo.mkv.002 0BADC0DE\n",
       {{"video.mkv.002", DigestKind::Crc32, "0badc0de", {}}},
       1},
      {"comments and blank lines",
       "MD5SUMS",
       "# list\n\n   \n" + kMd5 + "  a\n",
       {{"a", DigestKind::Md5, kMd5, {}}},
       0},
  };
  for (const auto& example : cases) {
    SCOPED_TRACE(example.what);
    const kit::ChecksumList list = kit::ParseChecksumList(example.name, example.text);
    // Compares the whole vector, so a missing, extra or reordered line fails, as does a byte order
    // mark left on the first name.
    EXPECT_EQ(list.lines, example.lines);
    EXPECT_EQ(list.unreadLines, example.unread);
  }
}

}  // namespace
