#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "kit/peers/headless/user.h"
#include "support/file_bytes.h"
#include "support/window_test.h"

namespace test {

// A file of a million "a" cut into three parts, as a splitter cuts one, with the digests that the
// published test vectors give the whole (RFC 1321, FIPS 180) and that the checksum tools give
// each part, so that no digest here comes from the code under test.
struct SplitParts {
  static constexpr const char* kOutput = "clip.bin";
  static inline const std::vector<std::string> kNames = {"clip.001", "clip.002", "clip.003"};
  static inline const std::vector<std::size_t> kSizes = {300000, 300000, 400000};

  struct Digests {
    const char* crc32;
    const char* md5;
    const char* sha256;
  };
  // Of 300,000 "a", of 400,000 "a", and of the million.
  static constexpr Digests kShortPart = {"f44ef25f", "92712d77c46f3ee77d7ac6caba4fe2ba",
                                         "12e1b9b179b29a4f7e5889b185d7ac71bff0ad1f49a7b391d0911b"
                                         "737a0f5381"};
  static constexpr Digests kLongPart = {"9187f875", "88a358443a2a210b7a60caf96a72239b",
                                        "fabff7ed3ad0f878efe2670f6a2f28f780c11297e441205fdb3df9"
                                        "4ea29d8b0f"};
  static constexpr Digests kWhole = {"dc25bfbc", "7707d6ae4e027c70eea2a935c2296f21",
                                     "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39cc"
                                     "c7112cd0"};
  static const Digests& OfPart(std::size_t index) { return index == 2 ? kLongPart : kShortPart; }

  // Writes the parts into a directory; the one at `corrupted`, if any, with one byte changed.
  static std::string Write(const std::filesystem::path& directory, int corrupted = -1) {
    std::string joined;
    for (std::size_t index = 0; index < kNames.size(); ++index) {
      std::string bytes(kSizes[index], 'a');
      if (static_cast<int>(index) == corrupted) bytes[bytes.size() / 2] = 'b';
      WriteBytes(directory / kNames[index], bytes);
      joined += bytes;
    }
    return joined;
  }

  // The lines that md5sum and its kin write, for the parts and, when asked, the joined file.
  static std::string SumLines(const char* Digests::*kind, bool parts, bool output) {
    std::string text;
    for (std::size_t index = 0; parts && index < kNames.size(); ++index) {
      text += std::string(OfPart(index).*kind) + "  " + kNames[index] + "\n";
    }
    if (output) text += std::string(kWhole.*kind) + "  " + kOutput + "\n";
    return text;
  }
};

// The window on headless peers, joining the parts into the joined file's name.
class CheckedRunTest : public WindowTest {
 protected:
  // Writes the parts and the lists (name, text), starts the window, selects every part and
  // presses Join.
  std::string JoinParts(const std::vector<std::pair<std::string, std::string>>& lists,
                        int corrupted = -1) {
    const std::string joined = SplitParts::Write(Directory(), corrupted);
    for (const auto& [name, text] : lists) WriteBytes(Directory() / name, text);
    StartWindow(prepare_);
    kit::headless::TypeText(*Form().EditNewFile, SplitParts::kOutput);
    kit::headless::SelectFiles(*Form().FileListBox, SplitParts::kNames);
    if (beforeJoin_) beforeJoin_();
    kit::headless::Click(*Form().BitBtnJoin);
    return joined;
  }
  // Removes what a case of a table left: the parts, the lists and the joined file. The next
  // window comes with a new application, its boxes and hooks.
  void Clear() {
    for (const auto& entry : std::filesystem::directory_iterator(Directory())) {
      std::filesystem::remove(entry.path());
    }
  }
  std::string Joined() const { return Output(SplitParts::kOutput); }

  std::function<void(FaultyFileSystem&)> prepare_ = [](FaultyFileSystem&) {};
  // Called once the parts are selected, before Join is pressed.
  std::function<void()> beforeJoin_;
};

}  // namespace test
