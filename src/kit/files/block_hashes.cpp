/*
 * Cuts a stream that arrives in pieces of any size into blocks of 64 KiB and keeps one 64-bit hash
 * for each, so that two streams can be compared later without their bytes. Add hashes whole blocks
 * straight from the caller's memory and gathers split ones in a single hash state, which EndBlock
 * empties for the next. Finish must come before FirstDifferingBlock, or a short last block has no
 * hash to compare.
 */
#include "block_hashes.h"

#include <algorithm>

#if defined(PLYWELD_XXHASH_INLINE)
#define XXH_INLINE_ALL
#endif
#include <xxhash.h>

namespace kit {

struct BlockHashes::State {
  State() : state(XXH3_createState()) {
    if (state == nullptr) throw std::bad_alloc();
    XXH3_64bits_reset(state);
  }
  // The library's state is freed in the destructor, so a copy would free it twice.
  State(const State&) = delete;
  State& operator=(const State&) = delete;
  ~State() { XXH3_freeState(state); }
  XXH3_state_t* state;
};

BlockHashes::BlockHashes() : state_(std::make_unique<State>()) {}
// Defined here because the header only declares State, and unique_ptr needs the whole type to
// delete it.
BlockHashes::BlockHashes(BlockHashes&&) noexcept = default;
BlockHashes& BlockHashes::operator=(BlockHashes&&) noexcept = default;
BlockHashes::~BlockHashes() = default;

void BlockHashes::Add(std::span<const std::byte> bytes) {
  length_ += static_cast<ByteCount>(bytes.size());
  while (!bytes.empty()) {
    // Whole blocks are hashed in one call; only a block split between two adds is streamed.
    if (inBlock_ == 0 && bytes.size() >= kBlockSize) {
      hashes_.push_back(XXH3_64bits(bytes.data(), kBlockSize));
      bytes = bytes.subspan(kBlockSize);
      continue;
    }
    // Takes no more than the open block lacks: with 10 bytes in it and 70000 given, 65526 go in
    // here and 4474 start the next block.
    const std::size_t taken = std::min(bytes.size(), kBlockSize - inBlock_);
    XXH3_64bits_update(state_->state, bytes.data(), taken);
    inBlock_ += taken;
    bytes = bytes.subspan(taken);
    if (inBlock_ == kBlockSize) EndBlock();
  }
}

void BlockHashes::EndBlock() {
  hashes_.push_back(XXH3_64bits_digest(state_->state));
  XXH3_64bits_reset(state_->state);
  inBlock_ = 0;
}

void BlockHashes::Finish() {
  if (finished_) return;
  finished_ = true;
  // An empty stream, or one that ends on a block's edge, gets no further hash.
  if (inBlock_ > 0) EndBlock();
}

std::optional<ByteCount> FirstDifferingBlock(const BlockHashes& first, const BlockHashes& second) {
  const std::vector<std::uint64_t>& one = first.Hashes();
  const std::vector<std::uint64_t>& other = second.Hashes();
  const auto [differs, unused] = std::mismatch(one.begin(), one.end(), other.begin(), other.end());
  const auto block = static_cast<ByteCount>(differs - one.begin());
  // mismatch stops at the shorter list, so the lengths decide when one runs out: for 65536 and
  // 100000 bytes with the same first block, block is 1 and the offset 65536.
  if (differs != one.end() || first.Length() != second.Length()) {
    return block * static_cast<ByteCount>(BlockHashes::kBlockSize);
  }
  return std::nullopt;
}

}  // namespace kit
