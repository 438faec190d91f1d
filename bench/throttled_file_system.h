#pragma once

#include <chrono>
#include <memory>

#include "kit/files/forwarding_file_system.h"

namespace bench {

// The system's file access with its reads held to a steady rate, as from a slow medium: every
// read or move returns once the bytes it brought would have come at that rate.
class ThrottledFileSystem : public kit::ForwardingFileSystem {
 public:
  ThrottledFileSystem(std::unique_ptr<kit::FileSystem> system, double bytesPerSecond);

  std::size_t Read(kit::NativeFile file, std::span<std::byte> buffer) override;
  std::size_t CopyBlocks(kit::NativeFile source, kit::NativeFile target,
                         std::size_t length) override;
  std::size_t CopyBlocksSeen(kit::NativeFile source, kit::NativeFile target, std::size_t length,
                             const kit::MoveWatcher& watcher) override;

 private:
  using Clock = std::chrono::steady_clock;
  // Waits until bytes read now would have come at the rate; idle time is not saved up.
  std::size_t Arrived(std::size_t bytes);

  double bytesPerSecond_;
  Clock::time_point due_{};
};

}  // namespace bench
