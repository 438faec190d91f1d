#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "byte_count.h"

namespace kit {

// The hashes of a stream of bytes, one for each block of kBlockSize bytes in turn and one for the
// shorter block at its end, made as the bytes pass (XXH3, 64 bits, from the xxHash library): two
// streams are the same bytes when their lengths and hashes are, and where they are not, the
// first block whose hashes differ says where to look.
class BlockHashes {
 public:
  static constexpr std::size_t kBlockSize = std::size_t{64} << 10;

  BlockHashes();
  BlockHashes(BlockHashes&&) noexcept;
  BlockHashes& operator=(BlockHashes&&) noexcept;
  ~BlockHashes();

  void Add(std::span<const std::byte> bytes);
  // Closes the block at the end; nothing may be added after.
  void Finish();
  ByteCount Length() const { return length_; }
  const std::vector<std::uint64_t>& Hashes() const { return hashes_; }

 private:
  struct State;
  void EndBlock();

  std::unique_ptr<State> state_;
  std::vector<std::uint64_t> hashes_;
  ByteCount length_ = 0;
  std::size_t inBlock_ = 0;
  bool finished_ = false;
};

// Where two streams first differ, by their finished hashes: the offset of the first block that
// differs (where one stream is longer, the block where the shorter ends); nothing when they are
// the same.
std::optional<ByteCount> FirstDifferingBlock(const BlockHashes& first, const BlockHashes& second);

}  // namespace kit
