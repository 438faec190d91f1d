// The choice of PosixFileSystem as the system's file system.
#include "posix_file_system.h"

namespace kit {

std::unique_ptr<FileSystem> CreateSystemFileSystem() {
  return std::make_unique<posix::PosixFileSystem>();
}

}  // namespace kit
