#pragma once

#include <string>
#include <vector>

#include "checksum_list.h"
#include "directory_checksums.h"
#include "kit/files/byte_count.h"
#include "kit/files/digest.h"
#include "kit/files/file_system.h"

namespace kit {

// What the checksum lists beside a run's sources say of the files the run joins and of the file
// it writes. Each such file is checked once all its bytes were seen: a source as they pass, the
// joined file read back from its device. A run beside no list checks and says nothing.
class RunChecks {
 public:
  // A file of the run whose bytes did not match a list, or could not be read to be checked.
  struct Difference {
    std::string path;
    std::string list;
    bool unread = false;
  };

  RunChecks() = default;
  // Keeps the lines of a directory's lists that name a file of the run, one of the names
  // selected or the output, by identity: whatever name, letter case or link reaches it. Without
  // a list, nothing else is looked at.
  RunChecks(FileSystem& system, const std::string& directory,
            std::vector<DirectoryChecksumList> lists, const std::vector<std::string>& names,
            const std::vector<bool>& selected, FileIdentity output);

  // The kinds of digest that the lines naming a file need; none when no line names it.
  std::vector<DigestKind> KindsOf(FileIdentity file) const;
  bool ChecksOutput() const { return !KindsOf(output_).empty(); }

  // A file's bytes were all seen, by the path the run knows it by: its lines match or differ.
  void Seen(FileIdentity file, const std::string& path, const std::vector<Digests::Result>& digests,
            ByteCount size);
  // A file could not be read to be checked.
  void Unread(FileIdentity file, const std::string& path);

  // The lines that did not match, or whose file could not be read, in the lists' order.
  const std::vector<Difference>& Differences() const { return differences_; }
  // What the window says of the lists after the run, one sentence each; empty when nothing.
  std::string Outcome(bool stopped) const;

 private:
  enum class State { Unchecked, Matched, Differed, Unread };
  struct Check {
    std::size_t list;
    ChecksumLine line;
    FileIdentity file;
    State state = State::Unchecked;
  };
  struct List {
    std::string name;
    bool read = false;
    int unreadLines = 0;
    // Whether every line it could read names a file in another folder.
    bool allElsewhere = false;
  };
  std::string OutcomeOf(std::size_t list, bool stopped) const;
  std::string MatchedText(std::size_t list) const;

  std::vector<List> lists_;
  std::vector<Check> checks_;
  std::vector<Difference> differences_;
  FileIdentity output_;
};

}  // namespace kit
