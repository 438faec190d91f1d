#pragma once

#include <filesystem>
#include <string>

namespace test {

// A FAT32 file system made by mkfs.vfat in a sparse image and mounted by fusefat (FUSE: the
// kernel need not have FAT), undone when the object goes. It takes root, dosfstools and fusefat;
// where any is missing, Failure() says why and nothing is mounted.
class FatVolume {
 public:
  FatVolume(const std::filesystem::path& image, const std::filesystem::path& at);
  FatVolume(const FatVolume&) = delete;
  FatVolume& operator=(const FatVolume&) = delete;
  ~FatVolume();

  const std::string& Failure() const { return failure_; }
  // The file system type the mount table gives the volume.
  const std::string& Type() const { return type_; }

 private:
  std::string Mount(const std::filesystem::path& image);

  std::filesystem::path at_;
  std::string type_;
  std::string failure_;
  bool mounted_ = false;
};

}  // namespace test
