#pragma once

#include <optional>
#include <set>
#include <string>
#include <vector>

namespace test {

struct SelectedSource {
  std::string path;
  std::optional<std::string> bytes;  // nothing: it could not be read when its turn came
};

// Whether an output is what a run of the selected sources may leave: each source whole, in list
// order; a source named in a box may have left only its first bytes; a stopped run may end with
// the first whole blocks of the source in hand, and then nothing more; an output that failed may
// end anywhere in the source in hand, and then holds nothing more.
bool IsPrefixBySource(const std::string& output, const std::vector<SelectedSource>& sources,
                      const std::set<std::string>& reported, bool stopped,
                      bool outputFailed = false);

}  // namespace test
