// A join onto a stick or a share: the joined file is read back from the device after the flush
// and compared with the bytes that were written, whether or not a list speaks of it. The same
// bytes are said in the window; other bytes, or none, get the joined file's box, where they first
// differ, and fail the run, keeping what was written.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "checks/split_parts.h"
#include "kit/files/in_out_error.h"
#include "kit/peers/headless/user.h"
#include "kit/widgets/application.h"

namespace {

using kit::VolumeKind;
using test::CheckedRunTest;
using test::FileOperation;
using test::SplitParts;
using Lists = std::vector<std::pair<std::string, std::string>>;
using GivesBack = std::function<void(kit::ByteCount, std::span<std::byte>)>;

// A device that gives back another byte at one offset of the joined file.
GivesBack ChangesByteAt(kit::ByteCount at) {
  return [at](kit::ByteCount offset, std::span<std::byte> bytes) {
    if (at >= offset && at < offset + static_cast<kit::ByteCount>(bytes.size())) {
      bytes[static_cast<std::size_t>(at - offset)] ^= std::byte{1};
    }
  };
}

// A stick that holds less than it says: what was written past its real size is not there.
GivesBack HoldsOnly(kit::ByteCount size) {
  return [size](kit::ByteCount offset, std::span<std::byte> bytes) {
    const kit::ByteCount kept = std::clamp<kit::ByteCount>(size - offset, 0, bytes.size());
    std::fill(bytes.begin() + kept, bytes.end(), std::byte{0});
  };
}

TEST_F(CheckedRunTest, OnAStickOrAShareTheJoinedFileIsReadBackAndComparedWithWhatWasWritten) {
  using D = SplitParts::Digests;
  const std::string output = FullPath(SplitParts::kOutput);
  const std::string notWritten =
      "This file (" + output + ") does not read back from the stick as it was written: ";
  const struct {
    const char* what;
    VolumeKind volume;
    Lists lists;
    GivesBack givesBack;
    bool readBackFails;
    std::string box;
    std::string said;
  } cases[] = {
      {"a stick",
       VolumeKind::Removable,
       {},
       nullptr,
       false,
       "",
       "Read back from the stick: the same bytes as the 3 files"},
      {"a share",
       VolumeKind::Network,
       {},
       nullptr,
       false,
       "",
       "Read back from the share: the same bytes as the 3 files"},
      {"a fixed disk", VolumeKind::Fixed, {}, ChangesByteAt(0), false, "", ""},
      {"a stick and a list of the joined file and the parts",
       VolumeKind::Removable,
       {{"SHA256SUMS", SplitParts::SumLines(&D::sha256, true, true)}},
       nullptr,
       false,
       "",
       "Checked against SHA256SUMS: the joined file and the 3 parts match. Read back from the "
       "stick: the same bytes as the 3 files"},
      {"a byte changed in the middle",
       VolumeKind::Removable,
       {},
       ChangesByteAt(700000),
       false,
       notWritten + "it first differs in bytes 655360 to 720895 (at 640 KiB).",
       "Read back from the stick: not the bytes that were written"},
      {"the last byte changed",
       VolumeKind::Removable,
       {},
       ChangesByteAt(999999),
       false,
       notWritten + "it first differs in bytes 983040 to 999999 (at 960 KiB).",
       "Read back from the stick: not the bytes that were written"},
      {"a stick that holds half a megabyte",
       VolumeKind::Removable,
       {},
       HoldsOnly(512 << 10),
       false,
       notWritten + "it first differs in bytes 524288 to 589823 (at 512 KiB).",
       "Read back from the stick: not the bytes that were written"},
      {"a share that cannot give it back",
       VolumeKind::Network,
       {},
       nullptr,
       true,
       "This file (" + output +
           ") can't be read back from the share to check what was written to it.",
       "Could not read the joined file back from the share"},
  };
  for (const auto& example : cases) {
    SCOPED_TRACE(example.what);
    prepare_ = [&](test::FaultyFileSystem& system) {
      system.ReportedVolumeKind = example.volume;
      system.DeviceGivesBack = example.givesBack;
      system.BeforeOperation = [&](FileOperation operation, const std::string&) {
        if (example.readBackFails && operation == FileOperation::OpenForReadBack) {
          throw kit::EInOutError("I/O error 5", 5);
        }
      };
    };
    const std::string joined = JoinParts(example.lists);
    // What was written stays, whatever the device gives back.
    EXPECT_TRUE(Joined() == joined);
    EXPECT_EQ(Form().LabelJoining->Visible(), !example.said.empty());
    if (!example.said.empty()) {
      EXPECT_EQ(Form().LabelJoining->Caption(), example.said);
      EXPECT_TRUE(Form().LabelJoining->Announced());
    }
    if (example.box.empty()) {
      EXPECT_TRUE(Boxes().empty());
      EXPECT_EQ(Form().BitBtnCancel->Caption(), "Joining complete - close this window");
    } else {
      ASSERT_EQ(Boxes().size(), 2u);
      ExpectWarning(Boxes()[0], example.box);
      EXPECT_EQ(Boxes()[1].text, "Joining failed!");
      EXPECT_EQ(Form().BitBtnCancel->Caption(), "Cancel");
    }
    Clear();
  }
}

TEST_F(CheckedRunTest, CancelStopsTheReadBackFromAStickAndTheRunEndsCancelled) {
  bool cancelled = false;
  prepare_ = [&](test::FaultyFileSystem& system) {
    system.ReportedVolumeKind = VolumeKind::Removable;
    // Had the read-back gone on, these bytes would fail the run.
    system.DeviceGivesBack = ChangesByteAt(999999);
  };
  beforeJoin_ = [&] {
    Peer().OnPump = [&](int) {
      if (cancelled || !Form().LabelJoining->Caption().starts_with("Checking file")) return;
      cancelled = true;
      kit::headless::Click(*Form().BitBtnCancel);
    };
  };
  const std::string joined = JoinParts({});
  ASSERT_TRUE(cancelled);
  EXPECT_TRUE(Boxes().empty());
  EXPECT_TRUE(Joined() == joined);
  EXPECT_EQ(Form().BitBtnCancel->Caption(), "Joining cancel - close this window");
  EXPECT_EQ(Form().LabelJoining->Caption(), "The read-back from the stick was stopped");
}

}  // namespace
