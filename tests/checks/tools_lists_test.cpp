// Checksum lists made by the checksum tools themselves, over names that need escaping: every
// line is read, with the digest the tool gives the same bytes on their own.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "kit/join/checksum_list.h"
#include "support/file_bytes.h"
#include "support/temporary_directory.h"

namespace {

namespace fs = std::filesystem;

// What a command prints, run by the shell in a directory.
std::string OutputOf(const fs::path& directory, const std::string& command) {
  const std::string line = "cd '" + directory.string() + "' && " + command;
  FILE* pipe = ::popen(line.c_str(), "r");
  if (pipe == nullptr) return {};
  std::string text;
  char chunk[4096];
  for (std::size_t count; (count = std::fread(chunk, 1, sizeof chunk, pipe)) > 0;) {
    text.append(chunk, count);
  }
  ::pclose(pipe);
  return text;
}

std::vector<std::string> Words(const std::string& text) {
  std::istringstream stream(text);
  std::vector<std::string> words;
  for (std::string word; stream >> word;) words.push_back(word);
  return words;
}

TEST(ToolsChecksumLists, EveryLineOfEveryToolIsRead) {
  test::TemporaryDirectory directory;
  const std::set<std::string> names = {"clip.part1",  "clip.part2", "my clip.part3",
                                       "back\\slash", "new\nline",  "*star"};
  unsigned seed = 1;
  for (const std::string& name : names) {
    test::WriteBytes(directory.Path() / name, test::PatternBytes(1000 * seed, seed));
    ++seed;
  }
  const struct {
    const char* list;  // the tool as a person runs it on every file
    const char* listName;
    kit::DigestKind kind;
    const char* alone;  // the same digest of its standard input, first on its line
  } tools[] = {
      {"md5sum", "MD5SUMS", kit::DigestKind::Md5, "md5sum"},
      {"sha1sum -b", "parts.sha1", kit::DigestKind::Sha1, "sha1sum"},
      {"sha256sum", "SHA256SUMS", kit::DigestKind::Sha256, "sha256sum"},
      {"sha256sum --tag", "parts.sha256", kit::DigestKind::Sha256, "sha256sum"},
      {"sha512sum", "SHA512SUMS", kit::DigestKind::Sha512, "sha512sum"},
      {"cksum -a sha256", "tagged.sha256", kit::DigestKind::Sha256, "sha256sum"},
      {"cksum -a md5", "tagged.md5", kit::DigestKind::Md5, "md5sum"},
  };
  for (const auto& tool : tools) {
    SCOPED_TRACE(tool.list);
    // The shell's pattern names every file in one order for both commands.
    const std::string text = OutputOf(directory.Path(), std::string(tool.list) + " -- *");
    const std::vector<std::string> digests =
        Words(OutputOf(directory.Path(), "for f in *; do " + std::string(tool.alone) +
                                             " <\"$f\" | cut -d ' ' -f 1; done"));
    const kit::ChecksumList list = kit::ParseChecksumList(tool.listName, text);
    EXPECT_EQ(list.unreadLines, 0) << text;
    ASSERT_EQ(list.lines.size(), names.size()) << text;
    ASSERT_EQ(digests.size(), names.size());
    std::set<std::string> read;
    for (std::size_t index = 0; index < list.lines.size(); ++index) {
      read.insert(list.lines[index].name);
      EXPECT_EQ(list.lines[index].kind, tool.kind);
      EXPECT_EQ(list.lines[index].digest, digests[index]) << list.lines[index].name;
    }
    EXPECT_EQ(read, names);
  }
}

}  // namespace
