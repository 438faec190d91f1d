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

// Across file systems some kernels copy nothing at all from files whose size is not their
// content, so the kernel copies only between regular files of one file system.
bool PosixFileSystem::KernelCanCopy(NativeFile source, NativeFile target) const {
  const auto from = static_cast<std::size_t>(source);
  const auto to = static_cast<std::size_t>(target);
  return !kernelRefusesCopy_ && from < fileSystemOf_.size() && to < fileSystemOf_.size() &&
         fileSystemOf_[from] && fileSystemOf_[from] == fileSystemOf_[to];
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
      kernelRefusesCopy_ = true;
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
