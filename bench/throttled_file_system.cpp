/*
 * Forwards each read or block copy unslowed, then sleeps the calling thread until due_, the one
 * deadline the three calls share.
 */
#include "throttled_file_system.h"

#include <algorithm>
#include <thread>

namespace bench {

ThrottledFileSystem::ThrottledFileSystem(std::unique_ptr<kit::FileSystem> system,
                                         double bytesPerSecond)
    : ForwardingFileSystem(std::move(system)), bytesPerSecond_(bytesPerSecond) {}

std::size_t ThrottledFileSystem::Arrived(std::size_t bytes) {
  const std::chrono::duration<double> takes(static_cast<double>(bytes) / bytesPerSecond_);
  // At 1,000,000 bytes per second, 500,000 bytes set due_ 0.5 s past its old value, or past now
  // where that has gone by, as on the first call.
  due_ = std::max(due_, Clock::now()) + std::chrono::duration_cast<Clock::duration>(takes);
  std::this_thread::sleep_until(due_);
  return bytes;
}

std::size_t ThrottledFileSystem::Read(kit::NativeFile file, std::span<std::byte> buffer) {
  // Charged by the count returned, not the buffer's size: a short read waits less, and one that
  // throws skips the wait.
  return Arrived(ForwardingFileSystem::Read(file, buffer));
}

std::size_t ThrottledFileSystem::CopyBlocks(kit::NativeFile source, kit::NativeFile target,
                                            std::size_t length) {
  return Arrived(ForwardingFileSystem::CopyBlocks(source, target, length));
}

std::size_t ThrottledFileSystem::CopyBlocksSeen(kit::NativeFile source, kit::NativeFile target,
                                                std::size_t length,
                                                const kit::MoveWatcher& watcher) {
  return Arrived(ForwardingFileSystem::CopyBlocksSeen(source, target, length, watcher));
}

}  // namespace bench
