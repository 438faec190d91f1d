// Moves of many blocks through the POSIX file system, with the kernel's calls made to refuse,
// fall short or fail where a test says.
#include <algorithm>
#include <cerrno>
#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "kit/files/binary_file.h"
#include "kit/files/in_out_error.h"
#include "kit/files/move_pace.h"
#include "kit/files/posix/posix_file_system.h"
#include "kit/files/source_copy.h"
#include "support/file_bytes.h"
#include "support/temporary_directory.h"

namespace {

namespace fs = std::filesystem;

// A kernel call as a test scripts it: given the number of the call, counting from 1, the length
// asked for and the real call for a length, it returns what the program sees.
using RealCall = std::function<ssize_t(std::size_t length)>;
using Scripted = std::function<ssize_t(int call, std::size_t length, const RealCall& real)>;

class ScriptedFileSystem : public kit::posix::PosixFileSystem {
 public:
  Scripted Copy, Read, Write;

 protected:
  ssize_t SystemCopy(int source, int target, std::size_t length) override {
    return Run(Copy, copies_, length,
               [&](std::size_t part) { return PosixFileSystem::SystemCopy(source, target, part); });
  }
  ssize_t SystemRead(int descriptor, void* buffer, std::size_t length) override {
    return Run(Read, reads_, length, [&](std::size_t part) {
      return PosixFileSystem::SystemRead(descriptor, buffer, part);
    });
  }
  ssize_t SystemWrite(int descriptor, const void* bytes, std::size_t length) override {
    return Run(Write, writes_, length, [&](std::size_t part) {
      return PosixFileSystem::SystemWrite(descriptor, bytes, part);
    });
  }

 private:
  static ssize_t Run(const Scripted& script, int& calls, std::size_t length, const RealCall& real) {
    ++calls;
    return script ? script(calls, length, real) : real(length);
  }
  int copies_ = 0, reads_ = 0, writes_ = 0;
};

ssize_t Fail(int errorNumber) {
  errno = errorNumber;
  return -1;
}

constexpr std::size_t kMove = 4 * 1024;

class PosixCopyTest : public ::testing::Test {
 protected:
  PosixCopyTest() : source_(test::PatternBytes(10000, 3)) {
    test::WriteBytes(directory_.Path() / "source", source_);
  }

  // Moves the source to a new output in moves of four blocks, until a move raises or moves
  // nothing (or far more moves than the source holds were made); the bytes of each move, and
  // the failure's text if one was raised.
  std::vector<std::size_t> MoveAll(ScriptedFileSystem& system, std::string* failure = nullptr,
                                   bool* outputFailed = nullptr) {
    const kit::NativeFile input = system.OpenForReading((directory_.Path() / "source").string());
    const kit::NativeFile output = system.CreateAlways(Output().string());
    std::vector<std::size_t> moves;
    try {
      // Bounded, so that a copy that never reports the end fails here instead of running on.
      for (std::size_t moved = 1; moved != 0 && moves.size() < 16;) {
        moved = system.CopyBlocks(input, output, kMove);
        moves.push_back(moved);
      }
    } catch (const kit::EInOutError& error) {
      if (failure != nullptr) *failure = error.what();
      if (outputFailed != nullptr) *outputFailed = dynamic_cast<const kit::EWriteError*>(&error);
    }
    system.Close(input);
    system.Close(output);
    return moves;
  }

  // Moves it all, and checks the moves, the failure's text and whether it was the output's.
  void ExpectMoves(ScriptedFileSystem& system, const std::vector<std::size_t>& moves,
                   const std::string& failure, bool outputFailed) {
    std::string raised;
    bool outputRaised = false;
    EXPECT_EQ(MoveAll(system, &raised, &outputRaised), moves);
    EXPECT_EQ(raised, failure);
    EXPECT_EQ(outputRaised, outputFailed);
  }

  fs::path Output() const { return directory_.Path() / "output"; }
  std::string Written() const { return test::ReadBytes(Output()); }

  test::TemporaryDirectory directory_;
  const std::string source_;
  const std::vector<std::size_t> wholeMoves_{4096, 4096, 1808, 0};
};

// A kernel that cannot copy between the files says so before it copies anything, whether at
// the first move, at a later one, or part of the way through a move; the buffer then takes over
// where the kernel stopped, and nothing is lost or doubled.
TEST_F(PosixCopyTest, WhereTheKernelRefusesToCopyTheBufferTakesOverFromThere) {
  const struct {
    const char* where;
    int refusedCall;
    std::size_t firstCallShortBy;  // the first call copies this much less than it is asked
  } points[] = {{"at the first move", 1, 0},
                {"at the second move", 2, 0},
                {"in the middle of the first move", 2, 1000}};
  for (const int refusal : {ENOSYS, EXDEV, EINVAL, EOPNOTSUPP}) {
    for (const auto& point : points) {
      SCOPED_TRACE(testing::Message() << "errno " << refusal << " " << point.where);
      ScriptedFileSystem system;
      bool readByBuffer = false;
      system.Copy = [&](int call, std::size_t length, const RealCall& real) -> ssize_t {
        if (call >= point.refusedCall) return Fail(refusal);
        return real(length - point.firstCallShortBy);
      };
      system.Read = [&](int, std::size_t length, const RealCall& real) {
        readByBuffer = true;
        return real(length);
      };
      EXPECT_EQ(MoveAll(system), wholeMoves_);
      EXPECT_TRUE(readByBuffer);
      EXPECT_TRUE(Written() == source_);
    }
  }
}

// A move that comes short where the file ended when it was opened has met its end: neither the
// rest of that move nor the next asks the system again, while one short anywhere else still
// does, so that a source that changed since it was opened is copied to its end as it is then.
TEST_F(PosixCopyTest, TheSystemIsAskedAgainOnlyWhereAMoveCameShortBeforeTheEnd) {
  const auto shortFirst = [](int call, std::size_t length, const RealCall& real) {
    return real(call == 1 ? length - 1000 : length);
  };
  const struct {
    const char* what;
    std::size_t sizeAfterOpening;
    Scripted call;
    std::vector<std::size_t> moves;
    int calls;
  } cases[] = {
      {"as it was", 10000, nullptr, wholeMoves_, 3},
      {"the first call short by a signal", 10000, shortFirst, wholeMoves_, 4},
      {"grown since it was opened", 14000, nullptr, {4096, 4096, 4096, 1712, 0}, 4},
      {"shrunk since it was opened", 5000, nullptr, {4096, 904, 0}, 4},
  };
  for (const bool inKernel : {true, false}) {
    for (const auto& example : cases) {
      SCOPED_TRACE(testing::Message() << example.what << (inKernel ? ", in the kernel" : ""));
      test::WriteBytes(directory_.Path() / "source", source_);
      const std::string changed = test::PatternBytes(example.sizeAfterOpening, 3);
      ScriptedFileSystem system;
      int calls = 0;
      const Scripted counted = [&](int call, std::size_t length, const RealCall& real) {
        ++calls;
        return example.call ? example.call(call, length, real) : real(length);
      };
      const Scripted refused = [](int, std::size_t, const RealCall&) { return Fail(EXDEV); };
      system.Copy = inKernel ? counted : refused;
      if (!inKernel) system.Read = counted;
      const kit::NativeFile input = system.OpenForReading((directory_.Path() / "source").string());
      const kit::NativeFile output = system.CreateAlways(Output().string());
      if (example.sizeAfterOpening < source_.size()) {
        fs::resize_file(directory_.Path() / "source", example.sizeAfterOpening);
      } else {
        test::WriteBytes(directory_.Path() / "source", changed);
      }
      std::vector<std::size_t> moves;
      for (std::size_t moved = 1; moved != 0;) {
        moved = system.CopyBlocks(input, output, kMove);
        moves.push_back(moved);
      }
      system.Close(input);
      system.Close(output);
      EXPECT_EQ(moves, example.moves);
      EXPECT_EQ(calls, example.calls);
      EXPECT_TRUE(Written() == changed.substr(0, example.sizeAfterOpening)) << Written().size();
    }
  }
}

// A move longer than the buffer's megabyte is one call where the kernel copies between the
// files, and goes through the buffer a megabyte at a time where the kernel refuses.
TEST_F(PosixCopyTest, OnlyTheBufferHoldsAMoveToAMegabyte) {
  constexpr std::size_t kMegabyte = 1 << 20;
  const std::string large = test::PatternBytes(3 * kMegabyte + 100, 7);
  test::WriteBytes(directory_.Path() / "source", large);
  for (const bool inKernel : {true, false}) {
    SCOPED_TRACE(inKernel ? "in the kernel" : "through the buffer");
    ScriptedFileSystem system;
    std::vector<std::size_t> asked;
    const Scripted recorded = [&](int, std::size_t length, const RealCall& real) {
      asked.push_back(length);
      return real(length);
    };
    system.Copy =
        inKernel ? recorded : [](int, std::size_t, const RealCall&) { return Fail(EXDEV); };
    if (!inKernel) system.Read = recorded;
    const kit::NativeFile input = system.OpenForReading((directory_.Path() / "source").string());
    const kit::NativeFile output = system.CreateAlways(Output().string());
    // Files of one file system: the kernel is asked first, until it refuses.
    EXPECT_TRUE(system.MovesBetweenFiles(input, output));
    EXPECT_EQ(system.CopyBlocks(input, output, 4 * kMegabyte), large.size());
    EXPECT_EQ(system.MovesBetweenFiles(input, output), inKernel);
    system.Close(input);
    system.Close(output);
    const std::vector<std::size_t> expected = inKernel ? std::vector<std::size_t>(1, 4 * kMegabyte)
                                                       : std::vector<std::size_t>(4, kMegabyte);
    EXPECT_EQ(asked, expected);
    EXPECT_TRUE(Written() == large);
  }
}

// A failure of the kernel's copy does not say which file failed. The same bytes through the
// buffer do: a source that cannot be read is the source's failure, an output that takes nothing
// more is the output's, and a failure that does not come again costs nothing.
TEST_F(PosixCopyTest, AFailedKernelCopyIsPutOnTheFileThatFailed) {
  const auto failsOnce = [](int failingCall, int errorNumber) {
    return [=](int call, std::size_t length, const RealCall& real) -> ssize_t {
      return call == failingCall ? Fail(errorNumber) : real(length);
    };
  };
  const struct {
    const char* what;
    Scripted read, write;
    std::vector<std::size_t> moves;
    std::string failure;
    bool outputFailed;
  } cases[] = {
      {"only once", nullptr, nullptr, wholeMoves_, "", false},
      {"the source cannot be read", failsOnce(1, EIO), nullptr, {4096}, "I/O error 5", false},
      {"the output cannot be written", nullptr, failsOnce(1, EIO), {4096}, "I/O error 5", true},
      {"the output's volume is full", nullptr, failsOnce(1, ENOSPC), {4096}, "Disk full", true},
  };
  for (const auto& example : cases) {
    SCOPED_TRACE(example.what);
    ScriptedFileSystem system;
    system.Copy = failsOnce(2, EIO);
    system.Read = example.read;
    system.Write = example.write;
    ExpectMoves(system, example.moves, example.failure, example.outputFailed);
    EXPECT_TRUE(Written() == source_.substr(0, Written().size())) << Written().size();
  }
}

// A run's copy moves between the files in the kernel, each move as large as the pace says. A pace
// grown large on quick moves does not carry over to the first move of the next source: that move
// is one call that nothing cuts short, and this source may be slow where the last was quick.
TEST_F(PosixCopyTest, EachSourceBeginsWithAMoveNoLargerThanTheBuffers) {
  constexpr std::size_t kMegabyte = 1 << 20;
  const std::string first = test::PatternBytes(3 * kMegabyte, 5);
  const std::string second = test::PatternBytes(3 * kMegabyte, 6);
  test::WriteBytes(directory_.Path() / "first", first);
  test::WriteBytes(directory_.Path() / "second", second);
  ScriptedFileSystem system;
  std::vector<std::size_t> asked;
  system.Copy = [&](int, std::size_t length, const RealCall& real) {
    asked.push_back(length);
    return real(length);
  };
  // Quick moves between files grow the pace past the buffer's megabyte.
  kit::MovePace pace;
  for (int move = 0; move < 8; ++move) {
    const std::size_t blocks = pace.NextMove(0, kit::MoveWay::BetweenFiles, false);
    pace.Measured(std::chrono::microseconds{100}, blocks * kit::MovePace::kBlockSize,
                  kit::MoveWay::BetweenFiles);
  }
  ASSERT_GT(pace.Blocks(), kit::MovePace::kMostBufferedBlocks);
  kit::BinaryFile output;
  output.Assign(system, Output().string());
  output.Create();
  std::vector<std::size_t> firstMoves;
  for (const char* name : {"first", "second"}) {
    kit::BinaryFile source;
    source.Assign(system, (directory_.Path() / name).string());
    source.OpenForReading();
    asked.clear();
    kit::SourceCopy copy(source, output, pace);
    while (copy.Move() != 0) {
    }
    source.Close();
    ASSERT_FALSE(asked.empty());
    firstMoves.push_back(asked.front());
  }
  output.Close();
  // No larger: a loaded machine may have made moves slow, and the pace shrink further.
  for (const std::size_t move : firstMoves) EXPECT_LE(move, kMegabyte);
  EXPECT_TRUE(Written() == first + second);
}

// Through the buffer, the system may read or write less than asked; a move still reads and
// writes all of its bytes, or raises, and the output then holds exactly what got out. A failure
// of the writes is the output's.
TEST_F(PosixCopyTest, ShortReadsAndWritesFinishTheMoveOrRaise) {
  const auto upTo = [](std::size_t most, int failingCall = 0, ssize_t failure = -1) {
    return [=](int call, std::size_t length, const RealCall& real) -> ssize_t {
      if (call == failingCall) return failure < 0 ? Fail(EIO) : failure;
      return real(std::min(length, most));
    };
  };
  const struct {
    const char* what;
    Scripted read, write;
    std::vector<std::size_t> moves;
    std::string failure;
    std::size_t written;
    bool outputFailed;
  } cases[] = {
      {"short reads and writes", upTo(1000), upTo(1500), wholeMoves_, "", source_.size(), false},
      // The second move's second read fails: nothing of that move is written.
      {"a read fails after a short one",
       upTo(3000, 4),
       nullptr,
       {4096},
       "I/O error 5",
       4096,
       false},
      // The second move's second write fails: its first part is out.
      {"a write fails after a short one",
       nullptr,
       upTo(3000, 4),
       {4096},
       "I/O error 5",
       7096,
       true},
      {"a write puts nothing out", nullptr, upTo(3000, 2, 0), {}, "Disk full", 3000, true},
  };
  for (const auto& example : cases) {
    SCOPED_TRACE(example.what);
    ScriptedFileSystem system;
    system.Copy = [](int, std::size_t, const RealCall&) { return Fail(ENOSYS); };
    system.Read = example.read;
    system.Write = example.write;
    ExpectMoves(system, example.moves, example.failure, example.outputFailed);
    EXPECT_TRUE(Written() == source_.substr(0, example.written)) << Written().size();
  }
}

}  // namespace
