#pragma once

#include <filesystem>
#include <string>

namespace test {

// A mount made for a test and undone when the object goes. Mounting takes root with
// CAP_SYS_ADMIN; where it fails, Failure() says why and nothing is mounted.
class ScopedMount {
 public:
  // A tmpfs of the given size ("16k") at a new directory.
  static ScopedMount SmallVolume(const std::filesystem::path& at, const std::string& size);
  // The file system of a device, of the given type, at a new directory.
  static ScopedMount Device(const std::string& device, const std::filesystem::path& at,
                            const char* type);
  // Another view of a directory at a new directory.
  static ScopedMount Bind(const std::filesystem::path& directory, const std::filesystem::path& at);

  ScopedMount(ScopedMount&& other) noexcept;
  ScopedMount(const ScopedMount&) = delete;
  ScopedMount& operator=(const ScopedMount&) = delete;
  ScopedMount& operator=(ScopedMount&&) = delete;
  ~ScopedMount();

  const std::string& Failure() const { return failure_; }

 private:
  ScopedMount(const char* source, const std::filesystem::path& at, const char* type,
              unsigned long flags, const std::string& options);

  std::filesystem::path at_;
  std::string failure_;
  bool mounted_ = false;
};

}  // namespace test
