/*
 * Carries a join from the look at its selection to its final result. After the questions, Create
 * makes the output; then each source goes through Open, repeated Step calls and CloseSource, or
 * SourceFailed. Drain and further steps put the output on its device, CloseOutput ends the
 * writing, and ReadBackOutput, more steps and ReadBackEnded check what was written. Step does
 * whatever work_ says is in hand, and outputLost_, once set, stays set and makes EndOf report a
 * failure.
 */
#include "join_run.h"

#include <span>
#include <utility>

#include "archive_volumes.h"
#include "kit/files/in_out_error.h"
#include "whole_files.h"

namespace kit {

namespace {

// The checksum lists among the listed files, read where anything is selected.
std::vector<DirectoryChecksumList> ListsBeside(FileSystem& system, const RunSelection& selection) {
  if (selection.SelectedNames().empty()) return {};
  return ReadDirectoryChecksums(system, selection.directory, selection.names);
}

}  // namespace

// The members are initialised in the order of their declaration, which this chain needs: the
// selection is moved in first, the lists are read by it, and the analysis uses both. The parameter
// is empty-handed after the move, so the later members read selection_.
JoinRun::JoinRun(FileSystem& system, MovePace& pace, BinaryFile& source, BinaryFile& output,
                 RunSelection selection)
    : system_(system),
      pace_(pace),
      source_(source),
      output_(output),
      selection_(std::move(selection)),
      lists_(ListsBeside(system, selection_)),
      analysis_(AnalyseSelection(selection_.SelectedNames(), selection_.names, lists_)),
      device_(output),
      held_(system) {}

JoinRun::~JoinRun() = default;

std::optional<RoomShortage> JoinRun::ShortageFor(ByteCount total, const std::string& path) const {
  return ShortageOf(total, system_.RoomFor(path));
}

bool JoinRun::ArchiveVolumesSelected() {
  if (!archiveVolumes_) {
    // The answer is kept from the first call on. It is set to false before the file is read, so a
    // failed read counts as no volumes and is not tried again.
    archiveVolumes_ = false;
    if (analysis_.archive != nullptr) {
      std::vector<std::byte> bytes(kVolumeBytes);
      try {
        // Cut to the bytes that were read, so a short file is not judged by the zeros that filled
        // the buffer.
        bytes.resize(system_.ReadStart(PathOf(VolumeToLookAt(*analysis_.set)), bytes));
        archiveVolumes_ = BeginsAsVolume(analysis_.archive, bytes);
      } catch (const std::exception&) {
        // Not read: the run tells of it, if it is selected.
      }
    }
  }
  return *archiveVolumes_;
}

std::optional<std::string> JoinRun::SetQuestion() {
  if (ArchiveVolumesSelected()) return VolumesQuestion(analysis_);
  if (!analysis_.incomplete.Any()) return std::nullopt;
  return IncompletePartsQuestion(analysis_.incomplete);
}

std::optional<std::string> JoinRun::WholeFilesQuestion() {
  if (ArchiveVolumesSelected()) return std::nullopt;
  std::vector<std::string> paths;
  for (const std::string& name : selection_.SelectedNames()) paths.push_back(PathOf(name));
  const std::optional<WholeFiles> whole = FindWholeFiles(system_, paths);
  if (!whole) return std::nullopt;
  // The qualifier is needed: inside the class the bare name finds this method, not the function.
  return kit::WholeFilesQuestion(*whole);
}

ByteCount JoinRun::Measure(const std::string& path) {
  return held_.Size(path);
}

std::string JoinRun::PathOf(const std::string& name) const {
  std::string path = selection_.directory;
  path += system_.PathDelimiter();
  return path + name;
}

// Compares by identity, so a link or another spelling of a source's path is found too. A path
// without an identity matches none; otherwise it would equal a source that has none either.
bool JoinRun::NamesSelectedSource(const std::string& path) const {
  const std::optional<FileIdentity> target = system_.Identify(path);
  if (!target) return false;
  for (const std::string& name : selection_.SelectedNames()) {
    if (system_.Identify(PathOf(name)) == target) return true;
  }
  return false;
}

void JoinRun::Create(const std::string& path) {
  outputPath_ = path;
  try {
    // This must come before the output is created.
    if (NamesSelectedSource(path)) throw EInOutError("File is a selected source", 0);
    output_.Assign(system_, path);
    output_.Create();
    // Taken from the file as created: the lists, the sources and the read-back are all compared
    // with it later.
    outputIdentity_ = output_.Identity();
  } catch (...) {
    output_.Release();
    throw;
  }
  // A list that the output replaced no longer says what it said.
  std::vector<DirectoryChecksumList> lists = lists_;
  // Only the copy handed to the checks loses the list; lists_ stays as it was for the analysis.
  std::erase_if(lists, [&](const DirectoryChecksumList& list) {
    return system_.Identify(PathOf(list.name)) == outputIdentity_;
  });
  checks_ = RunChecks(system_, selection_.directory, std::move(lists), selection_.names,
                      selection_.selected, outputIdentity_);
  // The volume is known only now that there is a path, so this replaces the check the member began
  // with.
  readBackCheck_ = ReadBackCheck(system_.KindOfVolume(path));
}

void JoinRun::Open(const std::string& path) {
  source_.Assign(system_, path);
  if (const std::optional<NativeFile> held = held_.Take(path)) {
    source_.OpenFrom(*held);
  } else {
    source_.OpenForReading();
  }
  sourceIdentity_ = source_.Identity();
  // Compared once the source is open, so the identity is that of the very file to be read. The
  // source is still open when this raises; SourceFailed lets it go.
  if (sourceIdentity_ == outputIdentity_) throw EInOutError("File is the output", 0);
  digests_ = Digests(checks_.KindsOf(sourceIdentity_));
  copy_ = std::make_unique<SourceCopy>(source_, output_, pace_);
  sourceMoved_ = 0;
  sourceWhole_ = true;
  work_ = Work::Copying;
}

JoinRun::Move JoinRun::Step() {
  switch (work_) {
    case Work::Copying:
      return CopyStep();
    case Work::Draining:
      return DrainStep();
    case Work::ReadingBack:
      return ReadBackStep();
    case Work::None:
      break;
  }
  // With no work in hand, the default Move says 0 bytes and last, so a loop over Step ends at
  // once.
  return {};
}

// A copy goes through a buffer of ours only where its bytes are to be seen.
MoveWatcher JoinRun::CopyWatcher() {
  if (!readBackCheck_.Runs()) {
    if (digests_.Empty()) return {};
    return [this](std::span<const std::byte> bytes) { digests_.Add(bytes); };
  }
  // The digests may be empty here; the read-back check needs the bytes all the same.
  return [this](std::span<const std::byte> bytes) {
    digests_.Add(bytes);
    readBackCheck_.Written(bytes);
  };
}

MoveWatcher JoinRun::ReadBackWatcher() {
  return [this](std::span<const std::byte> bytes) {
    digests_.Add(bytes);
    readBackCheck_.Read(bytes);
  };
}

JoinRun::Move JoinRun::CopyStep() {
  try {
    const bool held = device_.HoldsMove();
    const std::size_t moved = copy_->Move(CopyWatcher(), held);
    sourceMoved_ += static_cast<ByteCount>(moved);
    // Only a move of 0 bytes proves the source's end. A run stopped after a move that brought
    // bytes leaves this false, and CloseSource then checks nothing.
    sourceWhole_ = moved == 0;
    device_.Moved(moved, copy_->Asked());
    return {moved, moved == 0};
  } catch (const EWriteError&) {
    // A failed write loses the output for the whole run; a failed read passes through and concerns
    // this source alone.
    outputLost_ = true;
    throw;
  }
}

void JoinRun::CloseSource() {
  copy_.reset();
  work_ = Work::None;
  // Closed before anything is recorded: if closing raises, the source counts neither as joined nor
  // as seen.
  source_.Close();
  if (sourceWhole_) readBackCheck_.SourceJoined();
  if (!digests_.Empty() && sourceWhole_) {
    checks_.Seen(sourceIdentity_, source_.Path(), digests_.Finish(), sourceMoved_);
  }
}

void JoinRun::SourceFailed() noexcept {
  copy_.reset();
  work_ = Work::None;
  source_.Release();
}

void JoinRun::Stop() {
  if (!output_.IsOpen() || outputLost_) return;
  try {
    device_.Flush();
  } catch (...) {
    // The failure is not raised but kept, so that a stopped run ends as Failed and not as
    // Cancelled.
    outputLost_ = true;
  }
}

void JoinRun::Drain() {
  // If the output was lost, work_ stays None after the last source, and the next Step reports the
  // end.
  if (!outputLost_) work_ = Work::Draining;
}

JoinRun::Move JoinRun::DrainStep() {
  bool draining = false;
  try {
    draining = device_.Draining();
  } catch (...) {
    // draining is still false here, so a failed drain ends the work in this same step.
    outputLost_ = true;
  }
  if (!draining) work_ = Work::None;
  return {0, !draining};
}

void JoinRun::CloseOutput() {
  work_ = Work::None;
  if (!outputLost_) {
    try {
      device_.Flush();
    } catch (...) {
      outputLost_ = true;
    }
  }
  // Closed even when the output was lost; only the flush is skipped.
  output_.Close();
}

bool JoinRun::ChecksOutput() const {
  return !outputLost_ && (checks_.ChecksOutput() || readBackCheck_.Runs());
}

bool JoinRun::ReadBackOutput() {
  try {
    checked_.Assign(system_, outputPath_);
    checked_.OpenForReadBack();
    // Another file put in its place since would be checked in its stead.
    if (checked_.Identity() != outputIdentity_) throw EInOutError("File is not the output", 0);
    readBackLength_ = checked_.Size();
  } catch (const std::exception&) {
    ReadBackFailed();
    return false;
  }
  // The digests of the last source are finished with by now, so the member serves the output, with
  // the kinds its own checks call for.
  digests_ = Digests(checks_.KindsOf(outputIdentity_));
  if (readBackCheck_.Runs()) readBackCheck_.ReadingBack();
  readBack_ = std::make_unique<ReadBack>(checked_, pace_);
  work_ = Work::ReadingBack;
  return true;
}

JoinRun::Move JoinRun::ReadBackStep() {
  try {
    const std::size_t read = readBack_->Move(ReadBackWatcher());
    if (read == 0) work_ = Work::None;
    return {read, read == 0};
  } catch (const std::exception&) {
    ReadBackFailed();
    // A failed read-back does not raise: the checks record the output as unread, and the empty
    // Move ends the work.
    return {};
  }
}

// Shared by every failure of the read-back. Dropping readBack_ also makes a later ReadBackEnded
// return at once, so the output is not recorded a second time.
void JoinRun::ReadBackFailed() {
  work_ = Work::None;
  readBack_.reset();
  checked_.Release();
  checks_.Unread(outputIdentity_, outputPath_);
  if (readBackCheck_.Runs()) readBackCheck_.Unread();
}

void JoinRun::ReadBackEnded(bool stopped) {
  if (!readBack_) return;
  // Fetched before readBack_ is dropped below, as the check needs the length that was read.
  const ByteCount read = readBack_->Read();
  try {
    checked_.Close();
  } catch (const std::exception&) {
    ReadBackFailed();
    return;
  }
  readBack_.reset();
  // A partial read-back says nothing about the output, so neither check is told of it.
  if (stopped) return;
  checks_.Seen(outputIdentity_, outputPath_, digests_.Finish(), read);
  readBackCheck_.ReadBackEnded();
}

RunEnd JoinRun::EndOf(bool stopped) const {
  // A file that does not match its checksum makes the run a failure, whatever was written.
  if (outputLost_ || !checks_.Differences().empty() || readBackCheck_.Failed()) {
    return RunEnd::Failed;
  }
  // A stop counts only where nothing failed: a stopped run with a mismatch is still Failed.
  return stopped ? RunEnd::Cancelled : RunEnd::Complete;
}

bool JoinRun::Ends(RunEnd end) {
  // The first end recorded stands; later calls change nothing.
  if (end_) return false;
  end_ = end;
  return true;
}

}  // namespace kit
