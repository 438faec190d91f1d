#include "part_set.h"

#include <algorithm>
#include <string_view>

#include "kit/text/ascii_text.h"

namespace kit {

namespace {

// The names a set's parts may be known by: the directory's, which holds the checksum lists, and
// those that the lists which could be read speak of.
struct KnownNames {
  const std::vector<std::string>& directory;
  const std::vector<DirectoryChecksumList>& lists;
  std::vector<std::string> listed;

  KnownNames(const std::vector<std::string>& directoryNames,
             const std::vector<DirectoryChecksumList>& checksumLists)
      : directory(directoryNames), lists(checksumLists) {
    for (const DirectoryChecksumList& found : lists) {
      for (const ChecksumLine& line : found.list.lines) listed.push_back(line.name);
    }
  }
  // A directory seldom holds more than a list or two, and most hold none: no name need be read
  // for it.
  bool IsList(std::string_view name) const {
    return std::any_of(lists.begin(), lists.end(),
                       [&](const DirectoryChecksumList& found) { return found.name == name; });
  }
};

// The selected names read as one set by a scheme's pattern, with what else is known of it.
class SetReading {
 public:
  SetReading(const NamingScheme& naming, const NamePattern& pattern, const KnownNames& known)
      : naming_(naming), pattern_(pattern), known_(known) {}

  std::optional<PartSet> Read(const std::vector<std::string_view>& parts) {
    PartSet set{.scheme = naming_.scheme, .before = pattern_.before, .after = pattern_.after};
    std::vector<std::string_view> runs;
    for (const std::string_view part : parts) {
      if (IsNamedVolume(naming_, pattern_, part)) {
        if (set.named) return std::nullopt;
        set.named = PartSet::NamedVolume{std::string(part), true};
        continue;
      }
      const std::string_view run = RunIn(naming_, pattern_, part);
      if (run.empty()) return std::nullopt;
      runs.push_back(run);
    }
    const RunNumbering numbering = NumberingOf(naming_.run, RunsKnown(runs));
    set.width = numbering.width;
    set.widened = numbering.widened;
    for (const std::string_view run : runs) {
      const std::optional<std::uint64_t> place = PlaceOfRun(run, numbering);
      if (!place) return std::nullopt;
      set.selected.push_back(*place);
    }
    std::sort(set.selected.begin(), set.selected.end());
    // "part01" and "part1" both chosen: no splitter wrote that.
    if (std::adjacent_find(set.selected.begin(), set.selected.end()) != set.selected.end()) {
      return std::nullopt;
    }
    AddOthers(set, known_.directory);
    AddOthers(set, known_.listed);
    // An archive's volumes are known by the one it names apart.
    if (!naming_.namedVolume.empty() && !set.named) return std::nullopt;
    return set;
  }

 private:
  // The runs of the set's names, selected or known: they tell how the set writes its runs.
  std::vector<std::string_view> RunsKnown(std::vector<std::string_view> runs) const {
    for (const auto* names : {&known_.directory, &known_.listed}) {
      for (const std::string& name : *names) {
        const std::string_view run = RunIn(naming_, pattern_, name);
        if (!run.empty() && !known_.IsList(name)) runs.push_back(run);
      }
    }
    return runs;
  }

  // Adds the parts of the set among names that are not selected.
  void AddOthers(PartSet& set, const std::vector<std::string>& names) const {
    const RunNumbering numbering = set.Numbering();
    for (const std::string& name : names) {
      if (known_.IsList(name)) continue;
      if (!set.named && IsNamedVolume(naming_, pattern_, name)) {
        set.named = PartSet::NamedVolume{name, false};
        continue;
      }
      const std::optional<std::uint64_t> place =
          PlaceOfRun(RunIn(naming_, pattern_, name), numbering);
      if (!place || std::binary_search(set.selected.begin(), set.selected.end(), *place)) {
        continue;
      }
      set.others.emplace(*place, name);
    }
  }

  const NamingScheme& naming_;
  const NamePattern& pattern_;
  const KnownNames& known_;
};

// Whether a set holds a part that is not selected: a name alone is a part only then.
bool KnowsAnotherPart(const PartSet& set) {
  return !set.others.empty() || (set.named && !set.named->selected);
}

// Letters end most names: two files that differ only in their extensions ("a.jpg" and "a.png")
// are a set of letters only where they are plausibly cut, as split writes them.
bool Taken(const PartSet& set, std::size_t parts) {
  if (parts == 1 && !KnowsAnotherPart(set)) return false;
  return set.scheme != Scheme::Letters || set.PlausiblyCut();
}

}  // namespace

std::string PartSet::NameOf(std::uint64_t place) const {
  if (const auto found = others.find(place); found != others.end()) return found->second;
  return before + RunAt(place, Numbering()) + after;
}

std::uint64_t PartSet::FirstPlace() const {
  if (Naming().firstPlace) return *Naming().firstPlace;
  const bool zeroKnown = (!selected.empty() && selected.front() == 0) ||
                         (!others.empty() && others.begin()->first == 0);
  return zeroKnown ? 0 : 1;
}

std::vector<std::string> PartSet::Members() const {
  std::vector<std::string> names;
  const bool namedFirst = named && Naming().namedFirst;
  if (namedFirst) names.push_back(named->name);
  auto other = others.begin();
  for (const std::uint64_t place : selected) {
    for (; other != others.end() && other->first < place; ++other) names.push_back(other->second);
    names.push_back(NameOf(place));
  }
  for (; other != others.end(); ++other) names.push_back(other->second);
  if (named && !namedFirst) names.push_back(named->name);
  return names;
}

bool PartSet::PlausiblyCut() const {
  if (selected.empty() && others.empty()) return false;
  std::uint64_t lowest = others.empty() ? selected.front() : others.begin()->first;
  std::uint64_t highest = others.empty() ? selected.back() : others.rbegin()->first;
  if (!selected.empty()) {
    lowest = std::min(lowest, selected.front());
    highest = std::max(highest, selected.back());
  }
  const std::uint64_t start = FirstPlace();
  const std::uint64_t known = selected.size() + others.size();
  const std::uint64_t span = highest < start ? 0 : highest - start + 1;
  const std::uint64_t missing = span > known ? span - known : 0;
  if (missing > 9 * known + 9) return false;
  // A number before an extension otherwise counts files, which need not begin at 1.
  return InSplittersPlace() || lowest == start;
}

bool PartSet::InSplittersPlace() const {
  if (scheme != Scheme::Numbers || after.empty()) return true;
  std::string lead = Lower(before);
  while (!lead.empty() && !IsDigit(lead.back()) && !(lead.back() >= 'a' && lead.back() <= 'z')) {
    lead.pop_back();
  }
  if (lead.ends_with("part")) return true;
  const bool zeroKnown = (!selected.empty() && selected.front() == 0) ||
                         (!others.empty() && others.begin()->first == 0);
  return width > 0 && zeroKnown;
}

std::optional<PartSet> FindPartSet(const std::vector<std::string>& selected,
                                   const std::vector<std::string>& directory,
                                   const std::vector<DirectoryChecksumList>& lists) {
  const KnownNames known(directory, lists);
  std::vector<std::string_view> parts;
  std::vector<std::string> checksumLists;
  for (const std::string& name : selected) {
    if (known.IsList(name)) {
      checksumLists.push_back(name);
    } else {
      parts.emplace_back(name);
    }
  }
  if (parts.empty()) return std::nullopt;
  for (const NamingScheme& naming : NamingSchemes()) {
    for (const NamePattern& pattern : PatternsOf(naming, parts.front())) {
      std::optional<PartSet> set = SetReading(naming, pattern, known).Read(parts);
      if (!set || !Taken(*set, parts.size())) continue;
      set->checksumLists = std::move(checksumLists);
      return set;
    }
  }
  return std::nullopt;
}

}  // namespace kit
