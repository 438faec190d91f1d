/*
 * Sets up an io_uring by raw system calls, queues one fsync in it and hands that to the kernel,
 * which works on while the program goes on. Start does all of this or gives nothing; Outcome then
 * polls the completion queue in shared memory, without a system call, and keeps the single result.
 * Since the kernel reads and writes the same memory, the order in which entries and indexes are
 * stored and loaded matters.
 */
#include "flush_ring.h"

#include <linux/io_uring.h>
#include <sys/mman.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstring>

namespace kit::posix {

namespace {

// The byte at an offset into a mapping, as the type that the kernel keeps there.
template <class Value>
Value* At(void* base, std::uint32_t offset) {
  return reinterpret_cast<Value*>(static_cast<char*>(base) + offset);
}

// Turns MAP_FAILED, which is not null, into null, so that Start and the destructor have one value
// to test for.
void* MapRing(int ring, std::size_t size, off_t what) {
  void* mapped =
      ::mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_SHARED | MAP_POPULATE, ring, what);
  return mapped == MAP_FAILED ? nullptr : mapped;
}

}  // namespace

// Every early return destroys the half-made object, whose destructor releases just what was set up
// by then.
std::unique_ptr<FlushRing> FlushRing::Start(int descriptor) {
  std::unique_ptr<FlushRing> flush(new FlushRing);
  io_uring_params parameters{};
  flush->ring_ = static_cast<int>(::syscall(__NR_io_uring_setup, 1, &parameters));
  // Without this feature the completion queue would need a mapping of its own, and only one is
  // made for both queues.
  if (flush->ring_ < 0 || !(parameters.features & IORING_FEAT_SINGLE_MMAP)) return nullptr;
  // The one mapping has to reach the end of whichever queue ends last.
  flush->queuesSize_ =
      std::max<std::size_t>(parameters.sq_off.array + parameters.sq_entries * sizeof(unsigned),
                            parameters.cq_off.cqes + parameters.cq_entries * sizeof(io_uring_cqe));
  flush->queues_ = MapRing(flush->ring_, flush->queuesSize_, IORING_OFF_SQ_RING);
  flush->entriesSize_ = parameters.sq_entries * sizeof(io_uring_sqe);
  flush->entries_ = MapRing(flush->ring_, flush->entriesSize_, IORING_OFF_SQES);
  if (flush->queues_ == nullptr || flush->entries_ == nullptr) return nullptr;
  flush->completedHead_ = At<unsigned>(flush->queues_, parameters.cq_off.head);
  flush->completedTail_ = At<unsigned>(flush->queues_, parameters.cq_off.tail);
  flush->completedMask_ = *At<unsigned>(flush->queues_, parameters.cq_off.ring_mask);
  flush->completions_ = At<io_uring_cqe>(flush->queues_, parameters.cq_off.cqes);

  // The one entry: the file's data and size, made by a worker of the kernel, never in the call
  // that submits it.
  auto* entry = static_cast<io_uring_sqe*>(flush->entries_);
  // The zeros count: with offset and length both 0, the fsync covers the whole file.
  std::memset(entry, 0, sizeof *entry);
  entry->opcode = IORING_OP_FSYNC;
  entry->fd = descriptor;
  entry->fsync_flags = IORING_FSYNC_DATASYNC;
  entry->flags = IOSQE_ASYNC;
  const unsigned mask = *At<unsigned>(flush->queues_, parameters.sq_off.ring_mask);
  unsigned* tail = At<unsigned>(flush->queues_, parameters.sq_off.tail);
  const unsigned position = *tail;
  // The queue holds indexes of entries, and the only entry is 0. The position is a counter that
  // runs on, so the mask brings it back within the array.
  At<unsigned>(flush->queues_, parameters.sq_off.array)[position & mask] = 0;
  // Released last, so that the kernel cannot see the new tail before the entry and its index.
  std::atomic_ref<unsigned>(*tail).store(position + 1, std::memory_order_release);
  // Submits one entry and waits for no completion, so the call does not wait for the device.
  if (::syscall(__NR_io_uring_enter, flush->ring_, 1, 0, 0, nullptr, 0) != 1) return nullptr;
  return flush;
}

FlushRing::~FlushRing() {
  if (entries_ != nullptr) ::munmap(entries_, entriesSize_);
  if (queues_ != nullptr) ::munmap(queues_, queuesSize_);
  // A flush still under way ends in the kernel all the same.
  if (ring_ >= 0) ::close(ring_);
}

// Never waits: it gives nothing while the flush runs. The result is kept because reading it uses
// up the completion, after which the queue looks empty again.
std::optional<int> FlushRing::Outcome() {
  if (outcome_) return outcome_;
  // Only this side moves the head, so it needs no ordering; the tail is the kernel's, and
  // acquiring it makes the completion behind it readable.
  const unsigned head = std::atomic_ref<unsigned>(*completedHead_).load(std::memory_order_relaxed);
  const unsigned tail = std::atomic_ref<unsigned>(*completedTail_).load(std::memory_order_acquire);
  if (head == tail) return std::nullopt;
  const int result = static_cast<const io_uring_cqe*>(completions_)[head & completedMask_].res;
  // Gives the slot back to the kernel, so the result has to be read before this.
  std::atomic_ref<unsigned>(*completedHead_).store(head + 1, std::memory_order_release);
  // The kernel reports a failure as a negated error number: -5 becomes 5, and anything from 0 up
  // is success.
  outcome_ = result < 0 ? -result : 0;
  return outcome_;
}

}  // namespace kit::posix
