// The outside check of the random user's outputs must refuse what a run may not leave, or it
// would pass anything.
#include <gtest/gtest.h>

#include "support/file_bytes.h"
#include "support/prefix_by_source.h"

namespace {

using test::IsPrefixBySource;
using test::SelectedSource;

// Each row pairs an output with the circumstances of a run and the verdict due. The refused rows
// matter as much as the accepted ones, since a check that said yes to everything would pass the
// others.
TEST(IsPrefixBySource, AcceptsWhatARunMayLeaveAndNothingElse) {
  // At 2500 bytes this source can be cut at a block's end, as at 2048, or inside a block, as at
  // 1500; a stop may leave only the first, a failed output either.
  const std::string a = test::PatternBytes(2500, 1);
  const std::string b = test::PatternBytes(300, 2);
  // The source without bytes is in no reported set, yet a + b is accepted: it adds nothing to the
  // output.
  const std::vector<SelectedSource> sources = {{"a", a}, {"gone", std::nullopt}, {"b", b}};
  // The rows hold references to these sets, which must outlive the loop.
  const std::set<std::string> none;
  const std::set<std::string> aReported = {"a"};
  const struct {
    const char* what;
    std::string output;
    const std::set<std::string>& reported;
    bool stopped;
    bool accepted;
    bool outputFailed = false;
  } cases[] = {
      {"every source whole", a + b, none, false, true},
      {"in another order", b + a, none, false, false},
      {"a source left out", b, none, false, false},
      {"a byte too many", a + b + "x", none, false, false},
      {"a reported source cut short", a.substr(0, 1500) + b, aReported, false, true},
      {"an unreported source cut short", a.substr(0, 1500) + b, none, false, false},
      {"stopped after whole blocks", a.substr(0, 2048), none, true, true},
      {"stopped between sources", a, none, true, true},
      {"stopped inside a block", a.substr(0, 1500), none, true, false},
      {"something after the stop", a.substr(0, 1024) + b, none, true, false},
      {"the output failed inside a block", a.substr(0, 1500), none, false, true, true},
      {"the output failed in a later source", a + b.substr(0, 7), none, false, true, true},
      {"something after the output failed", a.substr(0, 1500) + b, none, false, false, true},
      {"another source's bytes where the output failed", a.substr(0, 1500) + b.substr(0, 1), none,
       false, false, true},
  };
  for (const auto& example : cases) {
    // A mismatch does not end the loop, so every wrong verdict is listed by its row's text.
    EXPECT_EQ(IsPrefixBySource(example.output, sources, example.reported, example.stopped,
                               example.outputFailed),
              example.accepted)
        << example.what;
  }
}

}  // namespace
