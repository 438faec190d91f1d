/*
 * Works out, from a run's setup and the record of its looks and file operations, how the run must
 * have ended: its boxes, caption, bars and output bytes. The constructor does it all in a fixed
 * order, because each stage reads what the earlier ones set: the fault, the user's inputs, the
 * measuring, then either the failed creation or the copying and the end. Boxes gather in the order
 * in which the run is to show them. Test expectations are checked on the way, so constructing the
 * rules can itself fail a test.
 */
#include "reliability/run_rules.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace reliability {

namespace {

constexpr kit::ByteCount kBlock = 1024;

kit::ByteCount SizeOf(const std::string& bytes) {
  return static_cast<kit::ByteCount>(bytes.size());
}

// Whole blocks of a source, or all of it.
bool WholeBlocks(kit::ByteCount part, kit::ByteCount size) {
  // Of a source of 2500 bytes, the parts that pass are 0, 1024, 2048 and 2500.
  return part % kBlock == 0 || part == size;
}

}  // namespace

RunRules::RunRules(const RunSetup& setup, const RunFacts& facts) : setup_(setup), facts_(facts) {
  // Splits the record by index: opens before it count as measuring, opens after it as copying.
  creation_ = CreationOf(facts.operations, setup.outputPath);
  if (facts.fault) {
    kind_ = KindOfFault(facts.operations, facts.fault->index, setup.outputPath);
    // Stays null when no fault struck; the rules below test for that before they read it.
    effect_ = &EffectOf(*kind_);
    EXPECT_NE(*kind_, FaultKind::Unknown)
        << "the fault struck at " << facts.operations.at(facts.fault->index);
  }
  FollowInputs();
  Measure();
  if (!OutputMade()) {
    EndFailedToCreate();
    return;
  }
  Copy();
  EndRun();
}

// The run clears the stop flag after its first look: a click before, or at it, stops nothing.
void RunRules::FollowInputs() {
  // The two part ways later: the flag is cleared once the run is under way, while the caption that
  // a click left stays.
  flag_ = captionSet_ = setup_.stoppedBefore;
  for (std::size_t index = 0; index < facts_.looks.size(); ++index) {
    if (index == 1) flag_ = false;
    for (const UserInput input : facts_.looks[index].inputs) {
      if (input == UserInput::CloseWindow) terminated_ = true;
      if (input != UserInput::ClickCancel && input != UserInput::PressEscape) continue;
      // A click while the flag is still set terminates instead of stopping. Two clicks at the
      // third look stop the run and then terminate; one at the first look and one at the second
      // only stop it, as the flag is cleared between them.
      if (flag_) {
        terminated_ = true;
        continue;
      }
      flag_ = captionSet_ = true;
      if (index > 0 && !stopLook_) stopLook_ = index;
    }
  }
  // With a single look the loop never gets to the clearing, so it is done here.
  if (facts_.looks.size() <= 1) flag_ = false;
}

bool RunRules::StoppedWhileMeasuring() const {
  // A look's count is of the operations done before it, so a count equal to the creation's index
  // still means that the output was not yet created.
  return stopLook_ && facts_.looks[*stopLook_].operations <= creation_;
}

void RunRules::Measure() {
  const std::size_t end = StoppedWhileMeasuring() ? facts_.looks[*stopLook_].operations : creation_;
  const std::vector<std::string> opened = OpensBetween(0, end);
  ExpectInListOrder(opened, "measured");
  // Bounded by the list, as the expectations above do not end the function when there were too
  // many opens.
  measured_ = std::min(opened.size(), setup_.sources.size());
  if (!StoppedWhileMeasuring()) {
    EXPECT_EQ(opened.size(), setup_.sources.size()) << "every selected source is measured once";
    measured_ = setup_.sources.size();
  }
  EXPECT_TRUE(OpensBetween(end, creation_).empty()) << "a source was measured after a stop";
  for (std::size_t index = 0; index < measured_; ++index) {
    const Source& source = setup_.sources[index];
    const bool failed = kind_ == FaultKind::SourceMeasured &&
                        facts_.operations[facts_.fault->index].path == source.path;
    // A source that is gone or fails here gets its box and adds nothing to the total, yet it still
    // has its turn in the copying.
    if (!source.bytes || failed) {
      boxes_.push_back(test::WarningBox(source.path, "open"));
    } else {
      total_ += SizeOf(*source.bytes);
    }
  }
}

bool RunRules::OutputMade() const {
  return setup_.outputName == OutputName::Usable && (effect_ == nullptr || !effect_->outputNotMade);
}

void RunRules::EndFailedToCreate() {
  boxes_.push_back(test::WarningBox(setup_.outputPath, "create"));
  boxes_.push_back(test::JoiningFailedBox());
  expected_.view = {.boxes = boxes_,
                    .cancelCaption = captionSet_ ? test::kCancelCaption : "Cancel",
                    .reachedItsEnd = false,
                    .terminated = terminated_};
  // Without this the output stays unset, which means that whatever lay at the path must be
  // unchanged.
  if (effect_ != nullptr && effect_->outputLeftEmpty) expected_.output = "";
  expected_.stopped = flag_;
  expected_.end = "failed to create";
}

// The sources opened for their turns are the first ones of the list, each once; every source has
// its turn unless the run was stopped or its output failed first.
void RunRules::Copy() {
  std::size_t limit = facts_.operations.size();
  if (stopLook_) limit = std::min(limit, facts_.looks[*stopLook_].operations);
  // One past the fault, so that an open which is itself the failing operation still counts as a
  // turn.
  if (OutputFails()) limit = std::min(limit, facts_.fault->index + 1);
  const std::size_t turns = OpensBetween(creation_ + 1, limit).size();
  const std::vector<std::string> opened = OpensBetween(creation_ + 1, facts_.operations.size());
  ExpectInListOrder(opened, "copied");
  if (stopLook_ || OutputFails()) {
    // Both counts start after the creation, so they differ only if something was opened beyond the
    // limit.
    EXPECT_EQ(opened.size(), turns) << "a source was opened after the run was stopped or failed";
  } else {
    EXPECT_EQ(opened.size(), setup_.sources.size()) << "every selected source has its turn";
  }
  for (std::size_t index = 0; index < std::min(turns, setup_.sources.size()); ++index) {
    TakeTurn(setup_.sources[index]);
  }
}

bool RunRules::FaultAt(const Source& source) const {
  return effect_ != nullptr && effect_->sourceNamed &&
         facts_.operations[facts_.fault->index].path == source.path;
}

void RunRules::TakeTurn(const Source& source) {
  const bool opened = source.bytes && !source.becomesTheOutput &&
                      !(FaultAt(source) && kind_ == FaultKind::SourceNotOpened);
  // A source that fails part way is named too, but keeps the bytes it had already given.
  if (!opened || FaultAt(source)) boxes_.push_back(test::WarningBox(source.path, "open"));
  if (!opened) return;
  lastOpened_ = source.path;
  joined_ += FaultAt(source) ? CutAtFault(source) : *source.bytes;
}

// The source's bytes that the output held when it failed: whole blocks of it, or all of it.
std::string RunRules::CutAtFault(const Source& source) {
  // Needs the joined bytes of the earlier sources only, so it must run before this source is
  // appended. With 700 bytes from those and 2748 written at the fault, the cut is 2048, two whole
  // blocks.
  const kit::ByteCount cut = facts_.fault->written - SizeOf(joined_);
  const kit::ByteCount size = SizeOf(*source.bytes);
  EXPECT_TRUE(cut >= 0 && cut <= size && WholeBlocks(cut, size))
      << source.path << " failed with " << cut << " of its " << size << " bytes in the output";
  // The clamp keeps the cut in range even when the expectation above has failed.
  return source.bytes->substr(0,
                              static_cast<std::size_t>(std::clamp<kit::ByteCount>(cut, 0, size)));
}

// What the sources joined, up to where a click stopped the run or the output took no more.
std::string RunRules::Output() const {
  kit::ByteCount limit = SizeOf(joined_);
  // Turns add whole sources, so a stop has to cut here: one source of 2500 bytes, stopped at a
  // look with 1024 written, leaves 1024.
  if (stopLook_) limit = std::min(limit, facts_.looks[*stopLook_].written);
  if (OutputFails()) {
    // The failing write may have put out part of its bytes, and these are in the output too.
    limit = std::min(limit, facts_.fault->written + kit::ByteCount(facts_.fault->bytesOut));
  }
  return joined_.substr(0, static_cast<std::size_t>(std::max<kit::ByteCount>(limit, 0)));
}

void RunRules::EndRun() {
  const bool closeFails = effect_ != nullptr && effect_->closeFails;
  if (OutputFails()) {
    boxes_.push_back(test::WarningBox(setup_.outputPath, "create"));
    boxes_.push_back(test::JoiningFailedBox());
  }
  if (closeFails) boxes_.push_back(test::UnhandledBox(facts_.fault->failure));
  // Must come before the view, whose joined count is taken from this output.
  expected_.output = Output();
  expected_.copied = true;
  expected_.view = {
      .boxes = boxes_,
      .cancelCaption = CaptionAtTheEnd(),
      .reachedItsEnd = !closeFails,
      .fileLabel = lastOpened_.empty() ? "Joining file:" : "Joining file " + lastOpened_,
      .fileBar = facts_.looks.empty() ? 0 : facts_.looks.back().fileBar,
      .joined = Joined(),
      .total = total_,
      .terminated = terminated_};
  // A failed close leaves the flag as the clicks had it; any other end sets it.
  expected_.stopped = closeFails ? flag_ : true;
  expected_.end = closeFails      ? "close failed"
                  : OutputFails() ? "output failed"
                  : stopLook_     ? "cancelled"
                                  : "finished";
}

// A run stopped by a click says so; one that failed keeps what the button said.
const char* RunRules::CaptionAtTheEnd() const {
  if (stopLook_) return test::kCancelCaption;
  const bool closeFails = effect_ != nullptr && effect_->closeFails;
  // The caption may come from a click before the run or at its first look, which stopped nothing.
  if (OutputFails() || closeFails) return captionSet_ ? test::kCancelCaption : "Cancel";
  return test::kCompleteCaption;
}

// What the bars counted as joined: all the output holds, but where it failed, what it held at the
// last look before the failure.
kit::ByteCount RunRules::Joined() const {
  if (!OutputFails()) return SizeOf(*expected_.output);
  const Look* beforeFailure = LastLookBefore(facts_.fault->index);
  // May be less than the output holds, as bytes that went out after that look are not counted.
  return beforeFailure ? beforeFailure->written : 0;
}

std::vector<std::string> RunRules::OpensBetween(std::size_t from, std::size_t to) const {
  std::vector<std::string> opened;
  for (std::size_t index = from; index < std::min(to, facts_.operations.size()); ++index) {
    const test::OperationRecord& record = facts_.operations[index];
    if (record.operation == test::FileOperation::OpenForReading) opened.push_back(record.path);
  }
  return opened;
}

void RunRules::ExpectInListOrder(const std::vector<std::string>& opened, const char* what) const {
  for (std::size_t index = 0; index < opened.size(); ++index) {
    // The bound is tested first, so an open beyond the end of the list fails the check instead of
    // reading past it.
    const bool inOrder =
        index < setup_.sources.size() && opened[index] == setup_.sources[index].path;
    EXPECT_TRUE(inOrder) << what << " as number " << index + 1 << ": " << opened[index];
  }
}

}  // namespace reliability
