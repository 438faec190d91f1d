#pragma once

#include <filesystem>
#include <string>

namespace test {

// A loop device over an image file, for a test's own file system. It clears itself once the
// last user has let go, so a mount detached lazily still frees it. Takes root; where attaching
// fails, Failure() says why.
class LoopDevice {
 public:
  explicit LoopDevice(const std::filesystem::path& image);
  LoopDevice(const LoopDevice&) = delete;
  LoopDevice& operator=(const LoopDevice&) = delete;
  ~LoopDevice();

  const std::string& Path() const { return path_; }
  const std::string& Failure() const { return failure_; }

 private:
  // Returns why it failed, or nothing.
  std::string Attach(const std::filesystem::path& image);

  int device_ = -1;
  std::string path_;
  std::string failure_;
};

}  // namespace test
