// A source past 4 GiB, sparse so that it costs little to make, joined whole: no count wraps or
// is cut to 32 bits anywhere between the label, the copy loop and the bars, whether the copy looks
// at events after every block, as the headless window does, or moves as much as a move may, as a
// window on a fast disk does, where the sizes and offsets of the moves pass 4 GiB as well.
#include <fcntl.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <ostream>
#include <string>

#include "kit/files/move_pace.h"
#include "kit/peers/headless/user.h"
#include "kit/widgets/application.h"
#include "support/file_bytes.h"
#include "support/window_checks.h"
#include "support/window_test.h"

namespace {

namespace fs = std::filesystem;
using test::WindowTest;

constexpr std::uint64_t kFourGiB = std::uint64_t{1} << 32;
constexpr std::size_t kHead = 2048;
constexpr std::size_t kTail = 1024;
constexpr std::uint64_t kBigSize = kFourGiB + kHead + kTail;

// An open file descriptor, closed when the object goes.
class Descriptor {
 public:
  explicit Descriptor(const fs::path& path, int flags = O_RDONLY)
      : descriptor_(::open(path.c_str(), flags | O_CLOEXEC, 0644)) {
    if (descriptor_ < 0) throw std::runtime_error("cannot open " + path.string());
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  ~Descriptor() { ::close(descriptor_); }
  int Get() const { return descriptor_; }

 private:
  int descriptor_;
};

std::string BytesAt(const Descriptor& file, std::uint64_t offset, std::size_t count) {
  std::string bytes(count, '\0');
  const ssize_t read = ::pread(file.Get(), bytes.data(), count, static_cast<off_t>(offset));
  bytes.resize(read < 0 ? 0 : static_cast<std::size_t>(read));
  return bytes;
}

// Pattern bytes at the start and the end, a hole between.
void MakeSparse(const fs::path& path, const std::string& head, const std::string& tail) {
  const Descriptor file(path, O_WRONLY | O_CREAT | O_TRUNC);
  if (::pwrite(file.Get(), head.data(), head.size(), 0) != ssize_t(head.size()) ||
      ::pwrite(file.Get(), tail.data(), tail.size(), off_t(kBigSize - tail.size())) !=
          ssize_t(tail.size())) {
    throw std::runtime_error("cannot write " + path.string());
  }
}

// The offset of the first byte that is not zero in part of a file, or the part's end. Holes are
// passed over: they read as zeros.
std::uint64_t FirstNonZero(const Descriptor& file, std::uint64_t from, std::uint64_t to) {
  std::vector<char> chunk(std::size_t{1} << 20);
  // Gigabytes of zeros are compared a chunk at a time, by the library's fast compare: byte by
  // byte, an unoptimised build takes half a minute over them.
  const std::vector<char> zeros(chunk.size());
  for (std::uint64_t offset = from; offset < to;) {
    off_t data = ::lseek(file.Get(), static_cast<off_t>(offset), SEEK_DATA);
    if (data < 0 && errno == ENXIO) return to;  // only a hole is left
    if (data < 0) data = static_cast<off_t>(offset);
    off_t hole = ::lseek(file.Get(), data, SEEK_HOLE);
    if (hole < 0) hole = static_cast<off_t>(to);
    const std::uint64_t end = std::min<std::uint64_t>(static_cast<std::uint64_t>(hole), to);
    for (offset = static_cast<std::uint64_t>(data); offset < end;) {
      const auto wanted =
          static_cast<std::size_t>(std::min<std::uint64_t>(chunk.size(), end - offset));
      const ssize_t read = ::pread(file.Get(), chunk.data(), wanted, static_cast<off_t>(offset));
      if (read <= 0) return offset;
      if (std::memcmp(chunk.data(), zeros.data(), static_cast<std::size_t>(read)) == 0) {
        offset += static_cast<std::uint64_t>(read);
        continue;
      }
      const auto last = chunk.begin() + read;
      const auto found = std::find_if(chunk.begin(), last, [](char byte) { return byte != 0; });
      if (found != last) return offset + static_cast<std::uint64_t>(found - chunk.begin());
      offset += static_cast<std::uint64_t>(read);
    }
  }
  return to;
}

std::uint64_t FreeBytes(const fs::path& directory) {
  struct statvfs volume {};
  if (::statvfs(directory.c_str(), &volume) != 0) return 0;
  return std::uint64_t{volume.f_bavail} * volume.f_frsize;
}

// How many blocks the copy moves between two looks at events.
struct Pace {
  const char* name;
  std::size_t blocks;
};

class LargeSourceTest : public WindowTest, public ::testing::WithParamInterface<Pace> {};

TEST_P(LargeSourceTest, SourcePastFourGiBIsCountedAndJoinedWhole) {
  const std::string head = test::PatternBytes(kHead, 1);
  const std::string tail = test::PatternBytes(kTail, 2);
  MakeSparse(Directory() / "big", head, tail);
  const std::string small = MakeFile("small", 100, 3);
  // The output is written whole, holes included, on the same file system as the source.
  const std::uint64_t needed =
      kBigSize + fs::file_size(Directory() / "big") + (std::uint64_t{512} << 20);
  if (FreeBytes(Directory()) < needed) {
    GTEST_SKIP() << "needs " << needed << " free bytes beside the temporary directory, has "
                 << FreeBytes(Directory());
  }

  test::FaultyFileSystem* faulty = nullptr;
  TFormMain& form = StartWindow([&](test::FaultyFileSystem& system) { faulty = &system; });
  kit::Application->SetPace(kit::MovePace::Fixed(GetParam().blocks));
  kit::headless::SelectFiles(*form.FileListBox, {"big", "small"});
  EXPECT_EQ(form.LabelSelAmount->Caption(), "Seleted " + std::to_string(kBigSize + 100) + " bytes");
  ASSERT_TRUE(form.BitBtnJoin->Enabled());
  kit::headless::Click(*form.BitBtnJoin);

  EXPECT_TRUE(Boxes().empty());
  EXPECT_EQ(form.BitBtnCancel->Caption(), test::kCompleteCaption);
  EXPECT_EQ(form.ProgressBarJoined->Position(), 100);
  EXPECT_EQ(faulty->OpenFiles(), 0);
  const fs::path output = Directory() / "joinedfiles.txt";
  ASSERT_EQ(fs::file_size(output), kBigSize + 100);
  const Descriptor joined(output);
  EXPECT_TRUE(BytesAt(joined, 0, kHead) == head);
  EXPECT_TRUE(BytesAt(joined, kBigSize - kTail, kTail) == tail);
  EXPECT_TRUE(BytesAt(joined, kBigSize, 100) == small);
  // Where the source has its hole, the output holds zeros and nothing else.
  EXPECT_EQ(FirstNonZero(joined, kHead, kBigSize - kTail), kBigSize - kTail);
}

std::string NameOf(const ::testing::TestParamInfo<Pace>& pace) {
  return pace.param.name;
}
void PrintTo(const Pace& pace, std::ostream* stream) {
  *stream << pace.name;
}

// One block a look is four million looks, minutes of them: the build labels that case slow.
INSTANTIATE_TEST_SUITE_P(Paces, LargeSourceTest,
                         ::testing::Values(Pace{"EveryBlock", 1},
                                           Pace{"LargestMoves", kit::MovePace::kMostBlocks}),
                         NameOf);

}  // namespace
