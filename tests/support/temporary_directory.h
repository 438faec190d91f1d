#pragma once

#include <filesystem>

namespace test {

// A new empty directory, removed with everything in it when the owner goes.
class TemporaryDirectory {
 public:
  TemporaryDirectory();
  // The same in another directory than the system's temporary one.
  explicit TemporaryDirectory(const std::filesystem::path& base);
  TemporaryDirectory(const TemporaryDirectory&) = delete;
  TemporaryDirectory& operator=(const TemporaryDirectory&) = delete;
  ~TemporaryDirectory();

  const std::filesystem::path& Path() const { return path_; }

 private:
  std::filesystem::path path_;
};

}  // namespace test
