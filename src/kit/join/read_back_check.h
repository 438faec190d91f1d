#pragma once

#include <optional>
#include <span>
#include <string>

#include "kit/files/block_hashes.h"
#include "kit/files/file_system.h"

namespace kit {

// The joined file read back from a stick or a share, where what a device took is not always what
// it gives back: the bytes written are hashed as they pass, the file read back from the device
// after the flush is hashed the same way, and the two must be the same. On a fixed volume
// nothing of it runs.
class ReadBackCheck {
 public:
  // How the read-back went: not made, the same bytes, other bytes, or the file not read back.
  enum class State { Unchecked, Same, Differs, Unread };

  explicit ReadBackCheck(VolumeKind volume) : volume_(volume) {}

  bool Runs() const { return volume_ != VolumeKind::Fixed; }
  // The bytes of a source on their way into the joined file.
  void Written(std::span<const std::byte> bytes);
  // A source whose bytes all went into the joined file.
  void SourceJoined() { ++sources_; }
  // The read-back begins again from the file's first byte.
  void ReadingBack();
  void Read(std::span<const std::byte> bytes);
  // The whole file was read back: its bytes are compared with those written.
  void ReadBackEnded();
  void Unread() { state_ = State::Unread; }

  State Result() const { return state_; }
  bool Failed() const { return state_ == State::Differs || state_ == State::Unread; }
  // The first block that differs, after a read-back that found other bytes.
  ByteCount FirstDifference() const { return firstDifference_; }
  ByteCount DifferenceEnd() const;

  // What the window says of it after the run; empty where nothing was read back.
  std::string Outcome(bool stopped) const;
  // The box of a failed read-back, for the joined file at its path.
  std::string Warning(const std::string& path) const;

 private:
  // "the stick" or "the share".
  std::string VolumeName() const;

  VolumeKind volume_;
  BlockHashes written_;
  std::optional<BlockHashes> read_;
  int sources_ = 0;
  State state_ = State::Unchecked;
  ByteCount firstDifference_ = 0;
};

}  // namespace kit
