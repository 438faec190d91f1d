/*
 * Sorts a failed operation of a recorded run by the outcome it must have, judging from the
 * operation, its path and its place in the record. KindOfFault splits the record at the output's
 * creation: earlier operations belong to measuring, later ones to the output or a source. EffectOf
 * then turns the kind into its row of expected effects. Nothing is kept between calls.
 */
#include "reliability/fault_kind.h"

#include <algorithm>

namespace reliability {

namespace {

using test::FileOperation;

bool PutsOutput(FileOperation operation) {
  return operation == FileOperation::Write || operation == FileOperation::WriteBack ||
         operation == FileOperation::Flush || operation == FileOperation::FlushEntry;
}

// The output's own close is the last close of its path: a source that has come to be the output
// is opened under that path only while the output is still open.
bool IsTheOutputsClose(const std::vector<test::OperationRecord>& operations, std::size_t index) {
  const test::OperationRecord& record = operations[index];
  // For the last operation the range is empty, so its close counts as the output's.
  return std::none_of(operations.begin() + static_cast<std::ptrdiff_t>(index) + 1, operations.end(),
                      [&](const test::OperationRecord& later) {
                        return later.operation == FileOperation::Close && later.path == record.path;
                      });
}

FaultKind KindWhileMeasuring(FileOperation operation) {
  const bool measures = operation == FileOperation::OpenForReading ||
                        operation == FileOperation::Size || operation == FileOperation::Close;
  return measures ? FaultKind::SourceMeasured : FaultKind::Unknown;
}

FaultKind KindOfOutputFault(const std::vector<test::OperationRecord>& operations, std::size_t index,
                            std::size_t creation) {
  const FileOperation operation = operations[index].operation;
  if (operation == FileOperation::CreateAlways) return FaultKind::OutputNotCreated;
  // Only the identity check right after the creation is the output's own. With the creation at
  // index 6, one at 7 matches; one at 12 comes from a source opened under the same path and ends
  // as SourceNotOpened.
  if (operation == FileOperation::Identity && index == creation + 1) {
    return FaultKind::OutputNotUsable;
  }
  if (PutsOutput(operation)) return FaultKind::OutputTookNoMore;
  if (operation == FileOperation::Close && IsTheOutputsClose(operations, index)) {
    return FaultKind::OutputNotClosed;
  }
  return FaultKind::Unknown;
}

FaultKind KindOfSourceFault(FileOperation operation) {
  switch (operation) {
    case FileOperation::OpenForReading:
    case FileOperation::Identity:
      return FaultKind::SourceNotOpened;
    case FileOperation::Size:
    case FileOperation::Read:
    case FileOperation::Close:
      return FaultKind::SourceCopied;
    default:
      return FaultKind::Unknown;
  }
}

}  // namespace

const FaultEffect& EffectOf(FaultKind kind) {
  // Every kind needs a row in kFaultEffects, as the result is dereferenced without a check for the
  // table's end.
  return *std::find_if(std::begin(kFaultEffects), std::end(kFaultEffects),
                       [kind](const FaultEffect& effect) { return effect.kind == kind; });
}

std::size_t CreationOf(const std::vector<test::OperationRecord>& operations,
                       const std::string& outputPath) {
  const auto creation = std::find(operations.begin(), operations.end(),
                                  test::OperationRecord{FileOperation::CreateAlways, outputPath});
  return static_cast<std::size_t>(creation - operations.begin());
}

FaultKind KindOfFault(const std::vector<test::OperationRecord>& operations, std::size_t index,
                      const std::string& outputPath) {
  const std::size_t creation = CreationOf(operations, outputPath);
  const test::OperationRecord& record = operations.at(index);
  // Where the output was never created, creation equals the record's size, so every index counts
  // as measuring.
  if (index < creation) return KindWhileMeasuring(record.operation);
  if (record.path == outputPath) {
    const FaultKind kind = KindOfOutputFault(operations, index, creation);
    // Unknown means only that the operation is not the output's own; the source rules decide next.
    if (kind != FaultKind::Unknown) return kind;
  }
  return KindOfSourceFault(record.operation);
}

}  // namespace reliability
