#include "file_system.h"

namespace kit {

std::size_t FileSystem::CopyBlock(NativeFile source, NativeFile target,
                                  std::span<std::byte> buffer) {
  const std::size_t read = Read(source, buffer);
  if (read > 0) Write(target, buffer.first(read));
  return read;
}

}  // namespace kit
