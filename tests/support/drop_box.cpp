/*
 * Sets directory modes that allow entry and writing but no listing, and drops root's rights so
 * that those modes bind.
 */
#include "support/drop_box.h"

#include <grp.h>
#include <unistd.h>

#include <stdexcept>

namespace test {

namespace {
constexpr uid_t kNobody = 65534;
}

void MakeDropBox(const std::filesystem::path& directory) {
  std::filesystem::create_directory(directory);
  std::filesystem::permissions(
      directory, ::geteuid() == 0 ? std::filesystem::perms(0733) : std::filesystem::perms(0333));
}

void OpenDropBox(const std::filesystem::path& directory) {
  std::filesystem::permissions(directory, std::filesystem::perms::owner_all,
                               std::filesystem::perm_options::add);
}

void BecomeUnprivileged() {
  if (::geteuid() != 0) return;
  // The user goes last: once it is no longer root, the process may not change its groups.
  if (::setgroups(0, nullptr) != 0 || ::setgid(kNobody) != 0 || ::setuid(kNobody) != 0) {
    throw std::runtime_error("cannot become nobody");
  }
}

}  // namespace test
