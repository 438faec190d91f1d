/*
 * Compares what was written to a volume with what it gives back by hashing both streams in blocks.
 * Bytes go in as they are written, ReadingBack closes that side and opens the other, and
 * ReadBackEnded sets the state and the first difference that the texts are built from.
 */
#include "read_back_check.h"

#include <algorithm>

#include "size_text.h"

namespace kit {

void ReadBackCheck::Written(std::span<const std::byte> bytes) {
  written_.Add(bytes);
}

// Must come after the last written bytes, as it finishes their hashes; emplace drops whatever an
// earlier read-back had hashed.
void ReadBackCheck::ReadingBack() {
  written_.Finish();
  read_.emplace();
}

void ReadBackCheck::Read(std::span<const std::byte> bytes) {
  if (read_) read_->Add(bytes);
}

void ReadBackCheck::ReadBackEnded() {
  if (!read_) return;
  read_->Finish();
  const std::optional<ByteCount> difference = FirstDifferingBlock(written_, *read_);
  state_ = difference ? State::Differs : State::Same;
  firstDifference_ = difference.value_or(0);
}

// The end is exclusive and cut to the longer of the two lengths, so that a difference in a short
// last block does not name bytes past both.
ByteCount ReadBackCheck::DifferenceEnd() const {
  const ByteCount longer = read_ ? std::max(written_.Length(), read_->Length()) : 0;
  return std::min(firstDifference_ + static_cast<ByteCount>(BlockHashes::kBlockSize), longer);
}

std::string ReadBackCheck::VolumeName() const {
  return volume_ == VolumeKind::Network ? "the share" : "the stick";
}

std::string ReadBackCheck::Outcome(bool stopped) const {
  const std::string from = "Read back from " + VolumeName() + ": ";
  switch (state_) {
    case State::Same:
      return from + (sources_ == 1
                         ? std::string("the same bytes as the file")
                         : "the same bytes as the " + std::to_string(sources_) + " files");
    case State::Differs:
      return from + "not the bytes that were written";
    case State::Unread:
      return "Could not read the joined file back from " + VolumeName();
    case State::Unchecked:
      break;
  }
  // Unchecked with read_ set means that the reading had begun but was not compared.
  if (stopped && read_) return "The read-back from " + VolumeName() + " was stopped";
  return {};
}

std::string ReadBackCheck::Warning(const std::string& path) const {
  if (state_ == State::Unread) {
    return "This file (" + path + ") can't be read back from " + VolumeName() +
           " to check what was written to it.";
  }
  return "This file (" + path + ") does not read back from " + VolumeName() +
         " as it was written: it first differs in bytes " + std::to_string(firstDifference_) +
         " to " + std::to_string(DifferenceEnd() - 1) + " (at " + SizeText(firstDifference_) + ").";
}

}  // namespace kit
