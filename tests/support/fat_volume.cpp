#include "support/fat_volume.h"

#include <sys/mount.h>

#include <fstream>
#include <sstream>

#include "support/run_program.h"

namespace test {

namespace {

// FAT32 takes at least 65,525 clusters; sparse, the image costs only what is written.
constexpr std::uintmax_t kImageBytes = std::uintmax_t{64} << 20;

// The type of the mount at a point, from the fields of /proc/self/mountinfo: mount point fifth,
// type after the "-".
std::string MountedType(const std::filesystem::path& at) {
  std::ifstream table("/proc/self/mountinfo");
  std::string found;
  for (std::string line; std::getline(table, line);) {
    std::istringstream fields(line);
    std::string word, point;
    for (int index = 0; index < 5 && fields >> word; ++index) point = word;
    while (fields >> word && word != "-") {
    }
    if (point == at.string() && fields >> word) found = word;
  }
  return found;
}

}  // namespace

FatVolume::FatVolume(const std::filesystem::path& image, const std::filesystem::path& at)
    : at_(at) {
  failure_ = Mount(image);
}

std::string FatVolume::Mount(const std::filesystem::path& image) {
  std::ofstream{image};
  std::filesystem::resize_file(image, kImageBytes);
  if (std::string failure = RunProgram({"mkfs.vfat", "-F", "32", image.string()});
      !failure.empty()) {
    return failure + " (scripts/install-deps installs dosfstools)";
  }
  std::filesystem::create_directory(at_);
  // "rw+" mounts it for writing; fusefat leaves the volume read-only otherwise.
  if (std::string failure = RunProgram({"fusefat", "-o", "rw+", image.string(), at_.string()});
      !failure.empty()) {
    return failure + " (it takes fusefat, /dev/fuse and root)";
  }
  type_ = MountedType(at_);
  mounted_ = !type_.empty();
  return mounted_ ? "" : "fusefat mounted nothing at " + at_.string();
}

FatVolume::~FatVolume() {
  // Detached, so that a file a test left open cannot keep the mount; fusefat then ends.
  if (mounted_) ::umount2(at_.c_str(), MNT_DETACH);
}

}  // namespace test
