#include "reliability/join_model.h"

#include <algorithm>

#include "kit/files/move_pace.h"

namespace reliability {

namespace {

using test::FileOperation;

constexpr std::size_t kBlock = 1024;
// What gathers in the output at least before its device is given it.
constexpr std::size_t kLeastGiven = 64 * 1024;
const ModelBox kJoiningFailed{"Joining failed!", "Exit", true, true};

// A failure, and whether it is the output's: a write to it, or putting it on the device. What
// the user must see follows from that alone: a source that fails is named at once, and the run
// goes on to "complete" without it; an output that fails no longer holds what the run wrote to
// it, whichever source's bytes were lost and whenever the system tells, so nothing more goes
// into it and the run ends failed, naming the output at its end.
struct ModelFailure {
  std::string text;
  bool ofOutput = false;
};

// The whole percentage of part in whole, or nothing where rounding may decide it.
std::optional<int> Percent(kit::ByteCount part, kit::ByteCount whole) {
  if (whole <= 0) return 100;
  if (part <= 0) return 0;
  const kit::ByteCount hundredfold = part * 100;
  const kit::ByteCount percent = hundredfold / whole;
  if (hundredfold % whole == 0 && percent > 0 && percent < 100) return std::nullopt;
  return static_cast<int>(std::min<kit::ByteCount>(percent, 100));
}

class RunSimulation {
 public:
  explicit RunSimulation(const RunPlan& plan) : plan_(plan) { stopped_ = plan.stoppedBefore; }

  RunOutcome Run() {
    outcome_.cancelCaption = plan_.stoppedBefore ? kCancelCaption : "Cancel";
    Pump();
    filesJoined_ = 0;
    stopped_ = false;
    filesLength_ = MeasureSelection();
    outcome_.measuredTotal = filesLength_;
    if (!CreateOutput()) {
      outcome_.boxes.push_back(kJoiningFailed);
      return Finish(RunEnd::FailedToCreate);
    }
    for (const ModelItem& item : plan_.items) {
      Pump();
      if (item.selected && !stopped_ && !outputLost_) Copy(item);
    }
    if (!stopped_ && !outputLost_) DrainOutput();
    if (!outputLost_) FlushOutput();
    try {
      outputOpen_ = false;
      Attempt(FileOperation::Close, OutputPath());
    } catch (const ModelFailure& failure) {
      if (outputLost_) Warn(WarningFor(OutputPath(), "create"));
      outcome_.boxes.push_back({UnhandledText(failure.text), "Plyweld", false, true});
      return Finish(RunEnd::CloseFailed);
    }
    if (!outputLost_ && !stopped_) outcome_.cancelCaption = kCompleteCaption;
    RunEnd end = stopped_ ? RunEnd::Cancelled : RunEnd::Finished;
    stopped_ = true;
    if (outputLost_) {
      Warn(WarningFor(OutputPath(), "create"));
      outcome_.boxes.push_back(kJoiningFailed);
      end = RunEnd::OutputFailed;
    }
    return Finish(end);
  }

 private:
  std::string PathOf(const std::string& name) const {
    return plan_.directory + plan_.delimiter + name;
  }
  std::string OutputPath() const { return PathOf(plan_.outputName); }

  RunOutcome Finish(RunEnd end) {
    outcome_.end = end;
    outcome_.stopped = stopped_;
    return std::move(outcome_);
  }

  // One file operation: recorded, and failed where the plan says so.
  void Attempt(FileOperation operation, const std::string& path, const std::string* block = {}) {
    outcome_.operations.push_back({operation, path});
    if (!plan_.fault || outcome_.operations.size() != std::size_t(plan_.fault->operationNumber)) {
      return;
    }
    if (block != nullptr && plan_.fault->halfWritten) {
      outcome_.output += block->substr(0, block->size() / 2);  // the half that got out
    }
    const bool putsOutput =
        operation == FileOperation::Write || operation == FileOperation::WriteBack ||
        operation == FileOperation::Flush || operation == FileOperation::FlushEntry;
    throw ModelFailure{plan_.fault->failure.what(), putsOutput && path == OutputPath()};
  }

  // Closes a source after a failure; that close fails silently if it fails.
  void Release(const std::string& path) {
    try {
      Attempt(FileOperation::Close, path);
    } catch (const ModelFailure&) {
    }
  }

  void Open(const ModelItem& item, const std::string& path) {
    Attempt(FileOperation::OpenForReading, path);
    if (!item.bytes) throw ModelFailure{"File not found"};
  }

  kit::ByteCount Measure(const ModelItem& item) {
    const std::string path = PathOf(item.name);
    bool open = false;
    try {
      Open(item, path);
      open = true;
      Attempt(FileOperation::Size, path);
      open = false;
      Attempt(FileOperation::Close, path);
      return static_cast<kit::ByteCount>(item.bytes->size());
    } catch (const ModelFailure&) {
      if (open) Release(path);
      Warn(WarningFor(path, "open"));
      return 0;
    }
  }

  kit::ByteCount MeasureSelection() {
    kit::ByteCount total = 0;
    // The window looks at events after each file, and a Cancel stops the measuring.
    for (const ModelItem& item : plan_.items) {
      if (!item.selected) continue;
      total += Measure(item);
      Pump();
      if (stopped_) break;
    }
    return total;
  }

  // Created, the output is identified, so that no source is ever copied into it.
  bool CreateOutput() {
    bool open = false;
    try {
      if (plan_.outputFate == OutputFate::Refused) throw ModelFailure{"refused"};
      Attempt(FileOperation::CreateAlways, OutputPath());
      if (plan_.outputFate == OutputFate::Fails) throw ModelFailure{"cannot create"};
      open = true;
      Attempt(FileOperation::Identity, OutputPath());
      outcome_.outputCreated = true;
      outputOpen_ = true;
      entryUnflushed_ = !plan_.outputExisted;
      return true;
    } catch (const ModelFailure&) {
      if (open) Release(OutputPath());
      outcome_.outputLeftEmpty = open;
      Warn(WarningFor(OutputPath(), "create"));
      return false;
    }
  }

  // At the end, the device is given what gathered, then asked for a flush that nothing waits
  // for, which the test's device cannot make; a look after each.
  void DrainOutput() {
    try {
      if (unsettled_ > 0) {
        Attempt(FileOperation::WriteBack, OutputPath());
        unsettled_ = 0;
        Pump();
        if (stopped_) return;
      }
      Attempt(FileOperation::Flush, OutputPath());
    } catch (const ModelFailure&) {
      outputLost_ = true;
    }
    Pump();
  }

  // The output's bytes, and a new output's entry once, put on the device.
  void FlushOutput() {
    try {
      Attempt(FileOperation::Flush, OutputPath());
      if (entryUnflushed_) {
        Attempt(FileOperation::FlushEntry, OutputPath());
        entryUnflushed_ = false;
      }
    } catch (const ModelFailure&) {
      outputLost_ = true;
    }
  }

  void Copy(const ModelItem& item) {
    const std::string path = PathOf(item.name);
    bool open = false;
    try {
      // The output is there to be opened under that name by now.
      if (!item.isTheOutput) Open(item, path);
      if (item.isTheOutput) Attempt(FileOperation::OpenForReading, path);
      open = true;
      Attempt(FileOperation::Identity, path);
      if (item.isTheOutput) throw ModelFailure{"File is the output"};
      outcome_.fileLabel = "Joining file " + path;
      fileJoined_ = 0;
      Attempt(FileOperation::Size, path);
      fileLength_ = static_cast<kit::ByteCount>(item.bytes->size());
      if (fileLength_ > 0) CopyBlocks(*item.bytes, path);
      open = false;
      Attempt(FileOperation::Close, path);
    } catch (const ModelFailure& failure) {
      if (open) Release(path);
      if (failure.ofOutput) {
        outputLost_ = true;
      } else {
        Warn(WarningFor(path, "open"));
      }
    }
  }

  // The pieces in which the file system passes a transfer of so many bytes to the system.
  std::vector<std::size_t> Pieces(std::size_t length) const {
    if (!plan_.splitTransfers || length <= kBlock) return {length};
    return {kBlock, length - kBlock};
  }

  // Reads a move's bytes, piece by piece; a piece that comes back short ends the read.
  std::string ReadMove(const std::string& bytes, std::size_t offset, const std::string& path,
                       std::size_t length) {
    std::string move;
    for (const std::size_t piece : Pieces(length)) {
      Attempt(FileOperation::Read, path);
      const std::string got = bytes.substr(std::min(offset + move.size(), bytes.size()), piece);
      move += got;
      if (got.size() < piece) break;
    }
    return move;
  }

  void WriteMove(const std::string& move) {
    std::size_t offset = 0;
    for (const std::size_t piece : Pieces(move.size())) {
      const std::string bytes = move.substr(offset, piece);
      Attempt(FileOperation::Write, OutputPath(), &bytes);
      outcome_.output += bytes;
      offset += piece;
    }
  }

  // Once a move's worth has gathered in the output, the device is waited for.
  void SettleOutput(std::size_t moved, std::size_t length) {
    unsettled_ += moved;
    if (moved == 0 || unsettled_ < std::max(length, kLeastGiven)) return;
    unsettled_ = 0;
    Attempt(FileOperation::WriteBack, OutputPath());
  }

  void CopyBlocks(const std::string& bytes, const std::string& path) {
    std::size_t offset = 0;
    std::size_t read = 0;
    do {
      const std::size_t length = kit::AlignedBlocks(plan_.paceBlocks, outputOffset_) * kBlock;
      const std::string move = ReadMove(bytes, offset, path, length);
      read = move.size();
      offset += read;
      if (read > 0) WriteMove(move);
      outputOffset_ += static_cast<kit::ByteCount>(read);
      SettleOutput(read, length);
      filesJoined_ += static_cast<kit::ByteCount>(read);
      fileJoined_ += static_cast<kit::ByteCount>(read);
      outcome_.fileBar = Percent(fileJoined_, fileLength_);
      outcome_.joinedBar = Percent(filesJoined_, filesLength_);
      Pump();
    } while (read != 0 && !stopped_);
  }

  void Warn(const std::string& text) { outcome_.boxes.push_back({text, "Warning", true, false}); }

  void Pump() {
    const int pump = ++outcome_.pumps;
    const auto events = plan_.eventsAtPump.find(pump);
    if (events == plan_.eventsAtPump.end()) return;
    for (const PumpEvent event : events->second) {
      if (event == PumpEvent::CloseWindow) {
        outcome_.terminated = true;
      } else if (stopped_) {
        outcome_.terminated = true;
      } else {
        stopped_ = true;
        if (outputOpen_ && !outputLost_) FlushOutput();
        outcome_.cancelCaption = kCancelCaption;
        Pump();
      }
    }
  }

  const RunPlan& plan_;
  RunOutcome outcome_;
  bool stopped_ = false;
  kit::ByteCount filesLength_ = 0;
  kit::ByteCount filesJoined_ = 0;
  kit::ByteCount fileLength_ = 0;
  kit::ByteCount fileJoined_ = 0;
  // The output as the run's file handle knows it.
  bool outputOpen_ = false;
  kit::ByteCount outputOffset_ = 0;
  std::size_t unsettled_ = 0;
  bool entryUnflushed_ = false;
  bool outputLost_ = false;
};

}  // namespace

RunOutcome ModelRun(const RunPlan& plan) {
  return RunSimulation(plan).Run();
}

std::string WarningFor(const std::string& path, const std::string& verb) {
  return "This file (" + path + ") can't " + verb + "...";
}

std::string UnhandledText(const std::string& failure) {
  if (!failure.empty() && static_cast<unsigned char>(failure.back()) > '.') return failure + ".";
  return failure;
}

}  // namespace reliability
