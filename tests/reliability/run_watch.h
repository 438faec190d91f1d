#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/main.h"
#include "kit/files/byte_count.h"
#include "support/faulty_file_system.h"

namespace reliability {

// What the user does at a look of a run at pending events.
enum class UserInput { ClickCancel, PressEscape, CloseWindow, TryTheDisabledArea };
const char* NameOf(UserInput input);

// The window and the output as a look of a run found them, and what the user did there.
struct Look {
  std::string fileLabel;
  int fileBar = 0;
  int joinedBar = 0;
  // The file operations made before it.
  std::size_t operations = 0;
  // The bytes that the output created by the run held; none before it was created.
  kit::ByteCount written = 0;
  std::vector<UserInput> inputs;
};

// Where the planned fault struck.
struct FaultScene {
  std::size_t index = 0;  // of the failed operation
  std::string failure;
  // What the run's output held then, and what the failing write put out before it failed.
  kit::ByteCount written = 0;
  std::size_t bytesOut = 0;
};

// What a run did, as it was seen.
struct RunFacts {
  std::vector<Look> looks;
  std::vector<test::OperationRecord> operations;
  std::optional<FaultScene> fault;
};

// Watches the run that a click on Join starts: every look at pending events, where the user's
// input is given, and the fault planned for its file operations, if any.
class RunWatch {
 public:
  RunWatch(TFormMain& form, test::FaultyFileSystem& files, std::string outputPath);
  RunWatch(const RunWatch&) = delete;
  RunWatch& operator=(const RunWatch&) = delete;

  // The input for a look, by what it shows and its number in the run, counting from 1.
  std::function<std::vector<UserInput>(const Look& look, int number)> InputAt;

  // Clicks Join with the fault planned, and returns what the run did.
  RunFacts Run(std::optional<test::PlannedFault> fault = std::nullopt);

 private:
  void Seen(int pump);
  void Perform(UserInput input);
  // The bytes of the output, where the run has created it.
  kit::ByteCount Written() const;

  TFormMain& form_;
  test::FaultyFileSystem& files_;
  std::string outputPath_;
  int firstPump_ = 0;
  RunFacts facts_;
};

}  // namespace reliability
