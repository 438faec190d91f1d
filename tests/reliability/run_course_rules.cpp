// The rules of a run on its way: what each look shows, and what its file operations do.
#include <gtest/gtest.h>

#include <algorithm>

#include "reliability/run_rules.h"

namespace reliability {

namespace {

using test::FileOperation;

constexpr kit::ByteCount kBlock = 1024;
constexpr const char* kNoFile = "Joining file:";

// Where the last of an operation on a path comes among the operations, or their count.
std::size_t LastOf(const std::vector<test::OperationRecord>& operations, FileOperation operation,
                   const std::string& path) {
  for (std::size_t index = operations.size(); index > 0; --index) {
    if (operations[index - 1] == test::OperationRecord{operation, path}) return index - 1;
  }
  return operations.size();
}

}  // namespace

// The last look before an operation, if any.
const Look* RunRules::LastLookBefore(std::size_t operation) const {
  const Look* last = nullptr;
  for (const Look& look : facts_.looks) {
    if (look.operations <= operation) last = &look;
  }
  return last;
}

const Source* RunRules::Named(const std::string& fileLabel) const {
  const auto named = std::find_if(
      setup_.sources.begin(), setup_.sources.end(),
      [&](const Source& source) { return fileLabel == "Joining file " + source.path; });
  return named == setup_.sources.end() ? nullptr : &*named;
}

// Once the output has failed, the bars stay where the last look before the failure had them:
// the move in which it failed counts for nothing.
void RunRules::CheckLooks() const {
  const Look* beforeFailure = OutputFails() ? LastLookBefore(facts_.fault->index) : nullptr;
  kit::ByteCount start = 0;  // what the output held as the named source began
  for (std::size_t index = 0; index < facts_.looks.size(); ++index) {
    SCOPED_TRACE(testing::Message() << "look " << index + 1);
    const Look& look = facts_.looks[index];
    const Look* previous = index == 0 ? nullptr : &facts_.looks[index - 1];
    if (OutputFails() && look.operations > facts_.fault->index) {
      EXPECT_EQ(look.fileBar, beforeFailure ? beforeFailure->fileBar : 0);
      EXPECT_EQ(look.joinedBar, beforeFailure ? beforeFailure->joinedBar : 0);
      continue;
    }
    const std::string label = previous == nullptr ? kNoFile : previous->fileLabel;
    if (look.fileLabel != label) start = previous ? previous->written : 0;
    CheckLook(look, previous, start);
  }
}

void RunRules::CheckLook(const Look& look, const Look* previous, kit::ByteCount start) const {
  const kit::ByteCount counted = look.written;
  if (counted > 0) {
    test::ExpectShare(look.joinedBar, counted, total_);
  } else {
    EXPECT_EQ(look.joinedBar, 0);
  }
  if (look.fileLabel == kNoFile) {
    EXPECT_EQ(look.fileBar, 0);
    return;
  }
  const Source* named = Named(look.fileLabel);
  ASSERT_TRUE(named != nullptr && named->bytes) << look.fileLabel;
  const kit::ByteCount size = static_cast<kit::ByteCount>(named->bytes->size());
  const kit::ByteCount part = counted - start;
  if (part <= 0) {
    EXPECT_EQ(look.fileBar, previous ? previous->fileBar : 0) << "nothing of it went out yet";
    return;
  }
  test::ExpectShare(look.fileBar, part, size);
  EXPECT_TRUE(part % kBlock == 0 || part == size) << part << " of " << size << ": not whole blocks";
}

void RunRules::CheckOperations() const {
  const auto& operations = facts_.operations;
  const std::string& output = setup_.outputPath;
  for (std::size_t index = 0; index < operations.size(); ++index) {
    EXPECT_NE(operations[index].path, "?") << "on a file not open: " << operations[index];
    if (operations[index] != test::OperationRecord{FileOperation::Write, output}) continue;
    EXPECT_FALSE(OutputFails() && index > facts_.fault->index) << "written after it failed";
    EXPECT_FALSE(stopLook_ && index >= facts_.looks[*stopLook_].operations)
        << "written after the run was stopped";
  }
  const bool created = OutputMade() || (effect_ != nullptr && effect_->outputLeftEmpty);
  const bool sharedPath = std::any_of(setup_.sources.begin(), setup_.sources.end(),
                                      [&](const Source& source) { return source.path == output; });
  if (!sharedPath) {
    EXPECT_EQ(std::count(operations.begin(), operations.end(),
                         test::OperationRecord{FileOperation::Close, output}),
              created ? 1 : 0)
        << "the output is closed once";
  }
  if (!OutputMade() || OutputFails()) return;
  // Kept, the output is on its device before it is closed: its bytes, and a new file's entry.
  const std::size_t closed = LastOf(operations, FileOperation::Close, output);
  const std::size_t written = LastOf(operations, FileOperation::Write, output);
  const std::size_t flushed = LastOf(operations, FileOperation::Flush, output);
  EXPECT_TRUE(flushed < closed && (written == operations.size() || written < flushed))
      << "the output's bytes are not put on the device before it is closed";
  if (!setup_.outputExisted) {
    EXPECT_LT(LastOf(operations, FileOperation::FlushEntry, output), closed)
        << "the new output's entry is not put on the device";
  }
}

}  // namespace reliability
