// Moving a block between two files of PosixFileSystem.
#include <unistd.h>

#include <cerrno>

#include "posix_failure.h"
#include "posix_file_system.h"

namespace kit::posix {

namespace {

// The kernel cannot copy between these files in one step; nothing was copied.
bool CannotCopyInKernel(int errorNumber) {
  return errorNumber == EXDEV || errorNumber == EINVAL || errorNumber == ENOSYS ||
         errorNumber == EOPNOTSUPP || errorNumber == EBADF;
}

}  // namespace

// One system call in place of a read and a write, filling the block as Read does.
std::size_t PosixFileSystem::CopyBlock(NativeFile source, NativeFile target,
                                       std::span<std::byte> buffer) {
  std::size_t copied = 0;
  while (copyInKernel_ && copied < buffer.size()) {
    const ssize_t count =
        ::copy_file_range(static_cast<int>(source), nullptr, static_cast<int>(target), nullptr,
                          buffer.size() - copied, 0);
    if (count < 0 && errno == EINTR) continue;
    if (count < 0 && copied == 0 && CannotCopyInKernel(errno)) {
      copyInKernel_ = false;
      break;
    }
    if (count < 0) RaiseLastError();
    if (count == 0) return copied;
    copied += static_cast<std::size_t>(count);
  }
  if (copied > 0) return copied;
  return FileSystem::CopyBlock(source, target, buffer);
}

}  // namespace kit::posix
