/*
 * Ties the lines of checksum lists to the files of one run and turns the results into text. The
 * constructor keeps a check for each line whose file is a selected source or the output; Seen and
 * Unread then settle the checks of a file by its identity, and Outcome sums them up per list.
 * KindsOf tells which digests Seen will need to match the lines of a file. A check refers to its
 * list by index into lists_, so the two must stay in step.
 */
#include "run_checks.h"

#include <algorithm>
#include <optional>

namespace kit {

namespace {

std::string Counted(std::size_t count, const char* one, const char* many) {
  return std::to_string(count) + " " + (count == 1 ? one : many);
}

}  // namespace

RunChecks::RunChecks(FileSystem& system, const std::string& directory,
                     std::vector<DirectoryChecksumList> lists,
                     const std::vector<std::string>& names, const std::vector<bool>& selected,
                     FileIdentity output)
    : output_(output) {
  if (lists.empty()) return;
  const auto identify = [&](const std::string& name) {
    return system.Identify(system.Subdirectory(directory, name));
  };
  std::vector<FileIdentity> sources;
  for (std::size_t index = 0; index < names.size() && index < selected.size(); ++index) {
    if (!selected[index]) continue;
    if (const std::optional<FileIdentity> source = identify(names[index])) {
      sources.push_back(*source);
    }
  }
  for (DirectoryChecksumList& found : lists) {
    // Taken before the push, so it is the index the new entry gets and that its checks store.
    const std::size_t list = lists_.size();
    lists_.push_back({found.name, found.read, found.list.unreadLines,
                      found.list.lines.empty() && found.elsewhereLines > 0});
    for (ChecksumLine& line : found.list.lines) {
      const std::optional<FileIdentity> file = identify(line.name);
      if (!file) continue;
      const bool ofRun =
          *file == output || std::find(sources.begin(), sources.end(), *file) != sources.end();
      if (ofRun) checks_.push_back({list, std::move(line), *file});
    }
  }
}

// A kind comes twice when two lines name the file with the same kind of digest.
std::vector<DigestKind> RunChecks::KindsOf(FileIdentity file) const {
  std::vector<DigestKind> kinds;
  for (const Check& check : checks_) {
    if (check.file == file) kinds.push_back(check.line.kind);
  }
  return kinds;
}

// Settles each unchecked line of the file and leaves settled ones alone, so a second call adds no
// second difference. A file named in two lists can differ from both, and then gives two entries.
void RunChecks::Seen(FileIdentity file, const std::string& path,
                     const std::vector<Digests::Result>& digests, ByteCount size) {
  for (Check& check : checks_) {
    if (check.file != file || check.state != State::Unchecked) continue;
    const auto digest = std::find_if(digests.begin(), digests.end(), [&](const auto& result) {
      return result.kind == check.line.kind;
    });
    // A digest of the line's kind missing from the results counts as a difference, not as
    // unchecked; the size is compared only where the line gives one.
    const bool matches = digest != digests.end() && digest->hex == check.line.digest &&
                         (!check.line.size || *check.line.size == size);
    check.state = matches ? State::Matched : State::Differed;
    if (!matches) differences_.push_back({path, lists_[check.list].name});
  }
}

void RunChecks::Unread(FileIdentity file, const std::string& path) {
  for (Check& check : checks_) {
    if (check.file != file || check.state != State::Unchecked) continue;
    check.state = State::Unread;
    differences_.push_back({path, lists_[check.list].name, true});
  }
}

std::string RunChecks::Outcome(bool stopped) const {
  std::string outcome;
  for (std::size_t list = 0; list < lists_.size(); ++list) {
    const std::string sentence = OutcomeOf(list, stopped);
    if (sentence.empty()) continue;
    if (!outcome.empty()) outcome += ". ";
    outcome += sentence;
  }
  return outcome;
}

// A list that could not be read, or only in part, says so: it is never taken to have passed.
std::string RunChecks::OutcomeOf(std::size_t list, bool stopped) const {
  const List& read = lists_[list];
  if (!read.read) return "Could not read " + read.name + ": nothing was checked against it";
  const std::string unreadLines =
      read.unreadLines == 0 ? std::string()
                            : Counted(static_cast<std::size_t>(read.unreadLines), "line", "lines") +
                                  " of it could not be read";
  // Paths written where the files were: none of them is here, which the user must hear of.
  if (read.allElsewhere) {
    return "Could not use " + read.name + ": it names files in another folder" +
           (unreadLines.empty() ? "" : "; " + unreadLines);
  }
  std::size_t lines = 0, differed = 0, unread = 0, unchecked = 0;
  const Check* failed = nullptr;
  for (const Check& check : checks_) {
    if (check.list != list) continue;
    ++lines;
    if (check.state == State::Differed) ++differed;
    if (check.state == State::Unread) ++unread;
    // Read only when exactly one check failed, so keeping the last one found is enough.
    if (check.state == State::Differed || check.state == State::Unread) failed = &check;
    if (check.state == State::Unchecked) ++unchecked;
  }
  // A fully read list with no line for a file of this run adds no sentence.
  if (lines == 0 && read.unreadLines == 0) return {};
  if (lines == 0) {
    return "Could not read " +
           Counted(static_cast<std::size_t>(read.unreadLines), "line", "lines") + " of " +
           read.name;
  }
  std::string sentence = "Checked against " + read.name + ": ";
  // Failures are told first, even in a stopped run: two that differ and one unread give "3 files
  // do not match or could not be read".
  if (differed + unread == 1) {
    sentence += failed->line.name + (unread == 1 ? " could not be read" : " does not match");
  } else if (differed + unread > 1) {
    sentence += Counted(differed + unread, "file", "files") +
                (unread == 0 ? " do not match" : " do not match or could not be read");
  } else if (unchecked > 0 && stopped) {
    // Replaces the opening instead of adding to it, as some of the list's checks have no result.
    sentence = "The check against " + read.name + " was stopped";
  } else if (unchecked > 0) {
    sentence += Counted(unchecked, "file was", "files were") + " not checked";
  } else {
    sentence += MatchedText(list);
  }
  if (!unreadLines.empty()) sentence += "; " + unreadLines;
  return sentence;
}

// Called only when no check of the list failed or is still open, so it counts without looking at
// states: the output and three parts give "the joined file and the 3 parts match".
std::string RunChecks::MatchedText(std::size_t list) const {
  std::size_t parts = 0;
  bool output = false;
  for (const Check& check : checks_) {
    if (check.list != list) continue;
    if (check.file == output_) {
      output = true;
    } else {
      ++parts;
    }
  }
  const std::string partsText = parts == 1 ? "the part" : "the " + std::to_string(parts) + " parts";
  if (!output) return partsText + (parts == 1 ? " matches" : " match");
  if (parts == 0) return "the joined file matches";
  return "the joined file and " + partsText + " match";
}

}  // namespace kit
