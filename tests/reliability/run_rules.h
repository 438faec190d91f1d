#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "kit/files/byte_count.h"
#include "reliability/fault_kind.h"
#include "reliability/run_watch.h"
#include "support/window_checks.h"

namespace reliability {

// A selected source as it stands when Join is pressed.
struct Source {
  std::string path;
  std::optional<std::string> bytes;  // nothing: it is gone
  // Gone, and the output is created under its name: by its turn, it is the output.
  bool becomesTheOutput = false;
};

enum class OutputName {
  Usable,
  Unusable,      // the system makes no file of it: empty, a directory, a missing directory
  NamesASource,  // the output would be a selected source: refused before anything is created
};

// A run as the user set it up: the selected sources in list order, and the output.
struct RunSetup {
  std::vector<Source> sources;
  std::string outputPath;
  OutputName outputName = OutputName::Usable;
  bool outputExisted = false;
  bool stoppedBefore = false;  // Cancel or Esc pressed once before Join
};

// What the user must find once a run is over.
struct ExpectedRun {
  test::RunEndView view;
  // What the output holds; nothing where the run made no file at its path.
  std::optional<std::string> output;
  bool copied = false;   // the run made its output and went on to copy into it
  bool stopped = false;  // the stop flag
  const char* end = "";  // how it ended, in words
};

// What a run must have done, by rules stated once, from how it was set up, where the user stopped
// it and what kind of fault struck it:
// - A click on Cancel, or Esc, sets the stop flag and the button's caption, or ends the program
//   once the flag is set; closing the window ends the program. The run clears the flag after its
//   first look, so only a later click stops it: nothing is opened after that click, and the
//   output keeps what it held then, whole blocks of the source in hand.
// - Each selected source is measured in list order; one that is gone or fails is named and
//   counts nothing.
// - An output that is not made is named, then "Joining failed!", and nothing is copied.
// - Each source has its turn in list order; one that is gone, is the output by then, or fails is
//   named, and the run goes on; what it put into the output before it failed stays.
// - An output that takes no more gets nothing more, and the run's end names it and fails; the
//   bars keep what they showed before the move in which it failed.
// - A close of the output that fails is the application's box; the run stops short of its end.
// - Every look shows what the output holds: the joined bar its share of the measured total, the
//   file bar the share of the named source, kept while nothing of that source went out.
class RunRules {
 public:
  RunRules(const RunSetup& setup, const RunFacts& facts);

  const ExpectedRun& Expected() const { return expected_; }
  std::optional<FaultKind> Fault() const { return kind_; }
  // Each look's bars against what the output held then.
  void CheckLooks() const;
  // What matters of the file operations: nothing opened or written after the run stopped or
  // its output failed, every file closed once, and the output on its device where it is kept.
  void CheckOperations() const;

 private:
  void FollowInputs();
  void Measure();
  bool OutputMade() const;
  void Copy();
  void TakeTurn(const Source& source);
  std::string CutAtFault(const Source& source);
  std::string Output() const;
  void EndFailedToCreate();
  void EndRun();
  const char* CaptionAtTheEnd() const;
  kit::ByteCount Joined() const;
  bool FaultAt(const Source& source) const;
  bool OutputFails() const { return effect_ != nullptr && effect_->outputFails; }
  bool StoppedWhileMeasuring() const;
  std::vector<std::string> OpensBetween(std::size_t from, std::size_t to) const;
  void ExpectInListOrder(const std::vector<std::string>& opened, const char* what) const;
  void CheckLook(const Look& look, const Look* previous, kit::ByteCount start) const;
  const Look* LastLookBefore(std::size_t operation) const;
  const Source* Named(const std::string& fileLabel) const;

  const RunSetup& setup_;
  const RunFacts& facts_;
  std::optional<FaultKind> kind_;
  const FaultEffect* effect_ = nullptr;
  std::size_t creation_ = 0;
  // The user's input: the look that stopped the run, and what the clicks left.
  std::optional<std::size_t> stopLook_;
  bool flag_ = false;
  bool captionSet_ = false;
  bool terminated_ = false;
  std::vector<test::ExpectedBox> boxes_;
  std::size_t measured_ = 0;
  kit::ByteCount total_ = 0;
  std::string joined_;
  std::string lastOpened_;
  ExpectedRun expected_;
};

}  // namespace reliability
