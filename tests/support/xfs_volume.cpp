/*
 * Builds an XFS file system in an image file, attaches it to a loop device and mounts it, each
 * step resting on the one before. The first of the mkfs, loop or mount steps to fail ends the work
 * with its message; an empty text means the volume is mounted.
 */
#include "support/xfs_volume.h"

#include <fstream>

#include "support/run_program.h"

namespace test {

namespace {

// The smallest XFS that mkfs.xfs makes; sparse, so it costs only what is written.
constexpr std::uintmax_t kImageBytes = std::uintmax_t{320} << 20;

}  // namespace

XfsVolume::XfsVolume(const std::filesystem::path& image, const std::filesystem::path& at)
    : failure_(Make(image, at)) {}

std::string XfsVolume::Make(const std::filesystem::path& image, const std::filesystem::path& at) {
  // Creates the file, since resize_file needs one that exists.
  std::ofstream{image};
  std::filesystem::resize_file(image, kImageBytes);
  if (std::string failure = RunProgram({"mkfs.xfs", "-q", "-m", "reflink=1", image.string()});
      !failure.empty()) {
    return failure + " (scripts/install-deps installs xfsprogs)";
  }
  loop_.emplace(image);
  if (!loop_->Failure().empty()) return "loop device: " + loop_->Failure();
  mount_.emplace(ScopedMount::Device(loop_->Path(), at, "xfs"));
  if (!mount_->Failure().empty()) return "mount: " + mount_->Failure();
  return "";
}

}  // namespace test
