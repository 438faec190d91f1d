#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "support/loop_device.h"
#include "support/scoped_mount.h"

namespace test {

// An XFS file system whose files can share blocks (reflink), on a loop device over a sparse
// image, mounted for a test and undone when the object goes. It takes root, mkfs.xfs and a free
// loop device; where any is missing, Failure() says why and nothing is mounted.
class XfsVolume {
 public:
  XfsVolume(const std::filesystem::path& image, const std::filesystem::path& at);

  const std::string& Failure() const { return failure_; }

 private:
  std::string Make(const std::filesystem::path& image, const std::filesystem::path& at);

  std::optional<LoopDevice> loop_;
  std::optional<ScopedMount> mount_;
  std::string failure_;
};

}  // namespace test
