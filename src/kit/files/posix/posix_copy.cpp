// Moving blocks between two files of PosixFileSystem.
#include <unistd.h>

#include <cerrno>

#include "posix_file_system.h"

namespace kit::posix {

namespace {

// The kernel cannot copy between these files in one step; nothing was copied.
bool CannotCopyInKernel(int errorNumber) {
  return errorNumber == EXDEV || errorNumber == EINVAL || errorNumber == ENOSYS ||
         errorNumber == EOPNOTSUPP || errorNumber == EBADF;
}

}  // namespace

ssize_t PosixFileSystem::SystemCopy(int source, int target, std::size_t length) {
  return ::copy_file_range(source, nullptr, target, nullptr, length, 0);
}

// Across file systems some kernels copy nothing at all from files whose size is not their
// content, so the kernel copies only between regular files of one file system.
bool PosixFileSystem::KernelCanCopy(NativeFile source, NativeFile target) const {
  const OpenFile* from = OpenFileOf(source);
  const OpenFile* to = OpenFileOf(target);
  return !kernelRefusesCopy_ && from != nullptr && to != nullptr &&
         from->identity.volume == to->identity.volume;
}

// Copies in the kernel as much of the length as it will, filling it as Read does; false when the
// kernel stopped short of the length without reaching the source's end. A refusal or a failure
// leaves both files where they were, so the buffer can take over from there: a failure of the
// kernel's copy does not say which of the two files failed, and the same bytes through the
// buffer do.
bool PosixFileSystem::CopyInKernel(NativeFile source, NativeFile target, std::size_t length,
                                   std::size_t& copied) {
  while (copied < length) {
    const std::size_t asked = length - copied;
    const ssize_t count = SystemCopy(static_cast<int>(source), static_cast<int>(target), asked);
    if (count < 0 && errno == EINTR) continue;
    if (count < 0) {
      if (CannotCopyInKernel(errno)) kernelRefusesCopy_ = true;
      return false;
    }
    if (count == 0) break;
    copied += static_cast<std::size_t>(count);
    if (ReachedEnd(source, static_cast<std::size_t>(count), asked)) break;
  }
  return true;
}

std::size_t PosixFileSystem::CopyBlocks(NativeFile source, NativeFile target, std::size_t length) {
  if (TakeEnd(source)) return 0;
  if (!KernelCanCopy(source, target)) return FileSystem::CopyBlocks(source, target, length);
  std::size_t copied = 0;
  if (CopyInKernel(source, target, length, copied)) return copied;
  return copied + FileSystem::CopyBlocks(source, target, length - copied);
}

}  // namespace kit::posix
