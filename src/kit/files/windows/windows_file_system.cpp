// The choice of WindowsFileSystem as the system's file system.
#include "windows_file_system.h"

namespace kit {

std::unique_ptr<FileSystem> CreateSystemFileSystem() {
  return std::make_unique<windows::WindowsFileSystem>();
}

}  // namespace kit
