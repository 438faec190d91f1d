#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "kit/files/byte_count.h"
#include "support/faulty_file_system.h"

namespace reliability {

inline constexpr const char* kCancelCaption = "Joining cancel - close this window";
inline constexpr const char* kCompleteCaption = "Joining complete - close this window";

// One item of the file list, as the model knows it.
struct ModelItem {
  std::string name;
  std::optional<std::string> bytes;  // nothing: it can no longer be opened as a file
  bool selected = false;
  // By its turn to be copied, its name has come to name the output created in the meantime.
  bool isTheOutput = false;
};

// What the user does inside one pending-events call of a run.
enum class PumpEvent { CancelClick, CloseWindow };

enum class OutputFate {
  Created,
  Refused,  // it names a selected source
  Fails,    // the system will not create it
};

// A run as the user sets it up: the list, the output, and what happens during the run.
struct RunPlan {
  std::string directory;
  std::string delimiter = "/";
  std::vector<ModelItem> items;
  std::string outputName;
  OutputFate outputFate = OutputFate::Created;
  // A file was there under the output's name before the run: its entry needs no flush.
  bool outputExisted = false;
  bool stoppedBefore = false;  // one press of Cancel or Esc before Join
  std::optional<test::PlannedFault> fault;
  // The blocks a copy moves between two looks at events, and whether the file system splits
  // larger reads and writes in two.
  std::size_t paceBlocks = 1;
  bool splitTransfers = false;
  std::map<int, std::vector<PumpEvent>> eventsAtPump;
};

// OutputFailed: the output failed to take its bytes or to put them on the device, at any time.
enum class RunEnd { FailedToCreate, Finished, Cancelled, CloseFailed, OutputFailed };

struct ModelBox {
  std::string text;
  std::string caption;
  bool ownedByWindow = true;
  bool stopIcon = false;
  bool operator==(const ModelBox&) const = default;
};

// What a run leaves behind. A bar is nothing where its exact percentage is a whole number, which
// the extended rounding may take one below; tests that need it choose sizes that avoid this.
struct RunOutcome {
  std::vector<test::OperationRecord> operations;
  std::vector<ModelBox> boxes;
  bool outputCreated = false;    // created and written by the run
  bool outputLeftEmpty = false;  // created, but the run failed before it could use it
  std::string output;
  RunEnd end = RunEnd::Finished;
  bool stopped = false;
  bool terminated = false;
  std::string cancelCaption;
  std::string fileLabel = "Joining file:";
  std::optional<int> fileBar = 0;
  std::optional<int> joinedBar = 0;
  kit::ByteCount measuredTotal = 0;
  int pumps = 0;
};

// The run of the Join button as described, on strings instead of files: every file operation in
// its order, where it fails, and what the window and the output look like afterwards.
RunOutcome ModelRun(const RunPlan& plan);

// The warning text for a path.
std::string WarningFor(const std::string& path, const std::string& verb);
// The text of the display of unhandled failures.
std::string UnhandledText(const std::string& failure);

}  // namespace reliability
