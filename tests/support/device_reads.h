#pragma once

namespace test {

// The bytes this process has had read from a block device for it so far (Linux's
// /proc/self/io); -1 where the system does not say. Reads served from memory do not count.
long long BytesReadFromDevices();

}  // namespace test
