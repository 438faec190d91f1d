// Moving a block between two files of PosixFileSystem.
#include <sys/stat.h>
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

// Across file systems some kernels copy nothing at all from files whose size is not their
// content, so the kernel copies only between regular files of one file system.
bool PosixFileSystem::KernelCanCopy(NativeFile source, NativeFile target) {
  if (kernelCopy_.source == source && kernelCopy_.target == target) return kernelCopy_.allowed;
  struct stat from {};
  struct stat to {};
  const bool allowed = ::fstat(static_cast<int>(source), &from) == 0 &&
                       ::fstat(static_cast<int>(target), &to) == 0 && S_ISREG(from.st_mode) &&
                       S_ISREG(to.st_mode) && from.st_dev == to.st_dev;
  kernelCopy_ = {source, target, allowed};
  return allowed;
}

// One system call in place of a read and a write, filling the block as Read does.
std::size_t PosixFileSystem::CopyBlock(NativeFile source, NativeFile target,
                                       std::span<std::byte> buffer) {
  std::size_t copied = 0;
  while (copied < buffer.size() && KernelCanCopy(source, target)) {
    const ssize_t count =
        ::copy_file_range(static_cast<int>(source), nullptr, static_cast<int>(target), nullptr,
                          buffer.size() - copied, 0);
    if (count < 0 && errno == EINTR) continue;
    if (count < 0 && copied == 0 && CannotCopyInKernel(errno)) {
      kernelCopy_.allowed = false;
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
