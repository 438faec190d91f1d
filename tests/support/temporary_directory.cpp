/*
 * Creates a directory under a random name and deletes its whole tree at the end. The destructor
 * uses the error_code overloads, so a failed clean-up does not throw.
 */
#include "support/temporary_directory.h"

#include <random>
#include <string>
#include <system_error>

namespace test {

TemporaryDirectory::TemporaryDirectory()
    : TemporaryDirectory(std::filesystem::temp_directory_path()) {}

TemporaryDirectory::TemporaryDirectory(const std::filesystem::path& base) {
  std::random_device random;
  for (;;) {
    path_ = base / ("plyweld-test-" + std::to_string(random()));
    // False means that the name exists already, so another is drawn; other failures throw.
    if (std::filesystem::create_directory(path_)) break;
  }
  // Links are resolved so that the destructor can compare this path with the current directory as
  // text.
  path_ = std::filesystem::canonical(path_);
}

TemporaryDirectory::~TemporaryDirectory() {
  std::error_code ignored;
  // A directory cannot be removed on every system while it is current.
  const auto current = std::filesystem::current_path(ignored);
  if (!ignored && current.native().rfind(path_.native(), 0) == 0) {
    std::filesystem::current_path(path_.parent_path(), ignored);
  }
  std::filesystem::remove_all(path_, ignored);
}

}  // namespace test
