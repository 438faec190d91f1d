/*
 * Decides by a backtracking search whether a run over the listed sources could have left the given
 * output. FitsFrom holds a place in the output and a source, tries each way in which that source
 * may have ended, and hands the rest of the output to the next source. The object only refers to
 * the caller's arguments, so it must not outlive them.
 */
#include "support/prefix_by_source.h"

namespace test {

namespace {

constexpr std::size_t kBlock = 1024;

class PrefixCheck {
 public:
  PrefixCheck(const std::string& output, const std::vector<SelectedSource>& sources,
              const std::set<std::string>& reported, bool stopped, bool outputFailed)
      : output_(output),
        sources_(sources),
        reported_(reported),
        stopped_(stopped),
        outputFailed_(outputFailed) {}

  bool FitsFrom(std::size_t at, std::size_t index) const {
    // With no source left the output must be used up too, so extra bytes at the end fail.
    if (index == sources_.size()) return at == output_.size();
    const SelectedSource& source = sources_[index];
    const std::string none;
    // An unreadable source counts as empty: it fits whole at any place and adds nothing.
    const std::string& bytes = source.bytes ? *source.bytes : none;
    if (Holds(at, bytes, bytes.size()) && FitsFrom(at + bytes.size(), index + 1)) return true;
    if (stopped_ && EndsWithBlocksOf(at, bytes)) return true;
    // The matching bytes must reach the very end: output "abcX" against source "abcd" matches 3
    // bytes of 4 and is refused.
    if (outputFailed_ && at + CommonLength(at, bytes) == output_.size()) return true;
    if (reported_.count(source.path) == 0) return false;
    const std::size_t common = CommonLength(at, bytes);
    // Shorter cuts count as well as the longest, since the next source may begin with the same
    // bytes. Output "aab" from a reported "aaa" and then "ab" fits only with a cut after 1 byte,
    // though 2 match.
    for (std::size_t length = 0; length <= common && length < bytes.size(); ++length) {
      if (FitsFrom(at + length, index + 1)) return true;
    }
    return false;
  }

 private:
  bool Holds(std::size_t at, const std::string& bytes, std::size_t length) const {
    // The size is tested first because compare throws where its start lies past the end.
    return output_.size() >= at + length && output_.compare(at, length, bytes, 0, length) == 0;
  }

  // How many of the source's first bytes the output holds from here.
  std::size_t CommonLength(std::size_t at, const std::string& bytes) const {
    std::size_t length = 0;
    while (at + length < output_.size() && length < bytes.size() &&
           output_[at + length] == bytes[length]) {
      ++length;
    }
    return length;
  }

  // The run stopped in this source: whole blocks of it end the output.
  bool EndsWithBlocksOf(std::size_t at, const std::string& bytes) const {
    // Length 0 covers a stop before the first block. For 2500 bytes the lengths are 0, 1024 and
    // 2048; the whole source was tried by the caller.
    for (std::size_t length = 0; length <= bytes.size(); length += kBlock) {
      if (at + length == output_.size() && Holds(at, bytes, length)) return true;
    }
    return false;
  }

  const std::string& output_;
  const std::vector<SelectedSource>& sources_;
  const std::set<std::string>& reported_;
  bool stopped_;
  bool outputFailed_;
};

}  // namespace

bool IsPrefixBySource(const std::string& output, const std::vector<SelectedSource>& sources,
                      const std::set<std::string>& reported, bool stopped, bool outputFailed) {
  return PrefixCheck(output, sources, reported, stopped, outputFailed).FitsFrom(0, 0);
}

}  // namespace test
