#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "support/faulty_file_system.h"

namespace reliability {

// A failed file operation of a run, by what it failed at: the user sees the same outcome for
// every fault of one kind, whichever operation of it failed.
enum class FaultKind {
  SourceMeasured,    // a source's open, size or close while the selection is measured
  OutputNotCreated,  // the output's creation
  OutputNotUsable,   // the output, created, then not known for what it is
  SourceNotOpened,   // a source's open at its turn, or the check that it is not the output
  SourceCopied,      // a source's size, read or close once it is named
  OutputTookNoMore,  // a write of the output, or putting it on the device
  OutputNotClosed,   // the output's close at the end
  Unknown,           // no operation a run makes
};

// What a fault of each kind does, as the user sees it.
struct FaultEffect {
  FaultKind kind;
  const char* what;
  // The source is named in a warning at once, and counts nothing in the total.
  bool sourceCountsNothing = false;
  // The output is named as one that can't be created, then "Joining failed!"; nothing is copied.
  bool outputNotMade = false;
  // The file that the system made stays, empty.
  bool outputLeftEmpty = false;
  // The source is named in a warning at its turn; the run goes on with the next.
  bool sourceNamed = false;
  // What the source put into the output before the fault stays there.
  bool sourceKeepsItsStart = false;
  // Nothing more goes into the output; the run ends naming it, then "Joining failed!".
  bool outputFails = false;
  // The application's box of the failure; the run stops short of its end.
  bool closeFails = false;
};

inline constexpr FaultEffect kFaultEffects[] = {
    {.kind = FaultKind::SourceMeasured,
     .what = "a source fails while measured",
     .sourceCountsNothing = true},
    {.kind = FaultKind::OutputNotCreated,
     .what = "the output is not created",
     .outputNotMade = true},
    {.kind = FaultKind::OutputNotUsable,
     .what = "the output is created, then cannot be used",
     .outputNotMade = true,
     .outputLeftEmpty = true},
    {.kind = FaultKind::SourceNotOpened,
     .what = "a source is not opened at its turn",
     .sourceNamed = true},
    {.kind = FaultKind::SourceCopied,
     .what = "a source fails while copied",
     .sourceNamed = true,
     .sourceKeepsItsStart = true},
    {.kind = FaultKind::OutputTookNoMore, .what = "the output takes no more", .outputFails = true},
    {.kind = FaultKind::OutputNotClosed, .what = "the output is not closed", .closeFails = true},
    {.kind = FaultKind::Unknown, .what = "an operation no run makes"},
};

const FaultEffect& EffectOf(FaultKind kind);

// The kind of the fault at one of a run's file operations, by what it did and to which file.
FaultKind KindOfFault(const std::vector<test::OperationRecord>& operations, std::size_t index,
                      const std::string& outputPath);

// Where the output was created among a run's file operations, or their count where it never was.
std::size_t CreationOf(const std::vector<test::OperationRecord>& operations,
                       const std::string& outputPath);

}  // namespace reliability
