#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>

#include "kit/files/binary_file.h"
#include "kit/files/digest.h"
#include "kit/files/file_system.h"
#include "kit/files/held_files.h"
#include "kit/files/move_pace.h"
#include "kit/files/read_back.h"
#include "kit/files/source_copy.h"
#include "output_device.h"
#include "read_back_check.h"
#include "room_shortage.h"
#include "run_checks.h"
#include "run_end.h"
#include "run_selection.h"
#include "selection_analysis.h"

namespace kit {

// One run of a join, with no window: what the selection is (its checksum lists read once, for
// the questions before the run and the checks), whether the output fits, the copy of
// each source into the output, the output's device (OutputDevice), the output read back to be
// checked, and how the run ended. The window owns the files and shows the run: it calls Step
// and looks at events after each move, until the move in hand is the last.
class JoinRun {
 public:
  JoinRun(FileSystem& system, MovePace& pace, BinaryFile& source, BinaryFile& output,
          RunSelection selection);
  JoinRun(const JoinRun&) = delete;
  JoinRun& operator=(const JoinRun&) = delete;
  ~JoinRun();

  // What the selection is, as the lists beside it were when the run began.
  const SelectionAnalysis& Analysis() const { return analysis_; }
  // The question a join asks first, if any: where the selection is the volumes of one archive,
  // known by their names and by the first bytes of one of them, what they are and what to do
  // instead; else the parts of its set that it leaves out and the checksum lists it takes in.
  std::optional<std::string> SetQuestion();
  // The question a join asks next, if any: whether the selected files are whole files of a kind
  // that joined byte for byte make no file of that kind, from the first bytes of each (read until
  // one is of no such kind). Volumes of an archive were asked about already.
  std::optional<std::string> WholeFilesQuestion();
  // The size of a source; raises where it cannot be opened. A source measured is held open for
  // its copy (HeldFiles): the measuring and the copy take one open.
  ByteCount Measure(const std::string& path);
  // Why a join of so many bytes into a new file at that path would not fit its volume, if so.
  std::optional<RoomShortage> ShortageFor(ByteCount total, const std::string& path) const;

  // Creates the output at a path; raises, for a path that names a selected source too (it would
  // be emptied before it is read). The lines of the lists that speak of the run are found then.
  void Create(const std::string& path);
  const std::string& OutputPath() const { return outputPath_; }
  // Opens a source to be copied, or takes it as it was held; raises, for the output too (a source
  // that went away may have come back as the output, which would grow for as long as it is read). A
  // source that a checksum list names is checked as its bytes pass, never read twice.
  void Open(const std::string& path);

  // What one step moved, and whether it was the last of the work in hand: a source's copy ends
  // with a move that met its end, the drain once the output is on its device, the read-back at
  // the output's end. A failure of the output ends the work in hand and loses the output.
  struct Move {
    std::size_t bytes = 0;
    bool last = true;
  };
  // One move of the source in hand, of the drain, or of the read-back. A failure of a source
  // raises.
  Move Step();
  // Closes the source in hand; one whose bytes all passed is checked. A failure raises.
  void CloseSource();
  // The source in hand failed: it is let go, unchecked.
  void SourceFailed() noexcept;

  // The user stopped the run: what the output holds goes on its device now.
  void Stop();
  // Starts the drain of the output (OutputDevice), unless it was lost.
  void Drain();
  // Flushes the output, unless it was lost, and closes it; a failure to close raises.
  void CloseOutput();
  // Whether the output is read back from its device to be checked: a list speaks of it, or its
  // volume is a stick or a share (ReadBackCheck).
  bool ChecksOutput() const;
  // Opens the output to be read back; false when it cannot be (the checks then say so).
  bool ReadBackOutput();
  // The size of the output being read back.
  ByteCount ReadBackLength() const { return readBackLength_; }
  // After the read-back: its bytes are checked, unless it was stopped.
  void ReadBackEnded(bool stopped);

  // The output failed to take its bytes or to put them on the device: the run cannot be complete.
  bool OutputLost() const { return outputLost_; }
  const RunChecks& Checks() const { return checks_; }
  const ReadBackCheck& ReadBackChecked() const { return readBackCheck_; }
  // How the run ends, by what it lost and what its checks found.
  RunEnd EndOf(bool stopped) const;
  // Records the end; true only the first time, so that it is told once.
  bool Ends(RunEnd end);

 private:
  enum class Work { None, Copying, Draining, ReadingBack };
  Move CopyStep();
  Move DrainStep();
  Move ReadBackStep();
  void ReadBackFailed();
  MoveWatcher CopyWatcher();
  MoveWatcher ReadBackWatcher();
  std::string PathOf(const std::string& name) const;
  bool NamesSelectedSource(const std::string& path) const;
  bool ArchiveVolumesSelected();

  FileSystem& system_;
  MovePace& pace_;
  BinaryFile& source_;
  BinaryFile& output_;
  RunSelection selection_;
  std::vector<DirectoryChecksumList> lists_;
  SelectionAnalysis analysis_;
  std::optional<bool> archiveVolumes_;
  RunChecks checks_;
  std::string outputPath_;
  FileIdentity outputIdentity_;
  OutputDevice device_;
  HeldFiles held_;
  Work work_ = Work::None;
  bool outputLost_ = false;
  std::optional<RunEnd> end_;
  // The source in hand: where its bytes are checked, and how far it went.
  std::unique_ptr<SourceCopy> copy_;
  FileIdentity sourceIdentity_;
  Digests digests_;
  ByteCount sourceMoved_ = 0;
  bool sourceWhole_ = true;
  // The output read back to be checked.
  ReadBackCheck readBackCheck_{VolumeKind::Fixed};
  BinaryFile checked_;
  std::unique_ptr<ReadBack> readBack_;
  ByteCount readBackLength_ = 0;
};

}  // namespace kit
