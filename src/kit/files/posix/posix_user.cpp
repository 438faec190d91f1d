/*
 * Looks up the effective user's account and lets an absolute HOME replace its home directory.
 */
#include "posix_user.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <vector>

#include "posix_file_system.h"

namespace kit::posix {

MountUser CurrentUser() {
  MountUser user;
  std::vector<char> buffer(16384);
  passwd entry{};
  passwd* found = nullptr;
  // getpwuid_r also returns 0 when no entry matches, leaving found null, so both are tested.
  if (::getpwuid_r(::geteuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found) {
    user.name = found->pw_name;
    user.home = found->pw_dir;
  }
  const char* home = std::getenv("HOME");
  if (home != nullptr && home[0] == '/') user.home = home;
  return user;
}

std::string PosixFileSystem::HomeDirectory() {
  return CurrentUser().home;
}

}  // namespace kit::posix
