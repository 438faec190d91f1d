#pragma once

#include <cstddef>
#include <memory>
#include <optional>

namespace kit::posix {

// The flush of one file's data and size, which the kernel makes while the program goes on (an
// io_uring of one entry), so that the window looks at events while a device takes its time.
class FlushRing {
 public:
  // Starts the flush of the open file; nothing where the kernel does not allow it.
  static std::unique_ptr<FlushRing> Start(int descriptor);
  FlushRing(const FlushRing&) = delete;
  FlushRing& operator=(const FlushRing&) = delete;
  ~FlushRing();

  // The flush's outcome once it is done: 0, or the error number of its failure.
  std::optional<int> Outcome();

 private:
  FlushRing() = default;

  int ring_ = -1;
  void* queues_ = nullptr;
  std::size_t queuesSize_ = 0;
  void* entries_ = nullptr;
  std::size_t entriesSize_ = 0;
  // Where the kernel's completion queue is, within the mapped queues.
  unsigned* completedHead_ = nullptr;
  unsigned* completedTail_ = nullptr;
  unsigned completedMask_ = 0;
  const void* completions_ = nullptr;
  std::optional<int> outcome_;
};

}  // namespace kit::posix
