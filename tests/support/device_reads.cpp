/*
 * Looks up one counter among the key and value pairs of a Linux process file.
 */
#include "support/device_reads.h"

#include <fstream>
#include <string>

namespace test {

long long BytesReadFromDevices() {
  std::ifstream io("/proc/self/io");
  std::string key;
  long long value = 0;
  while (io >> key >> value) {
    if (key == "read_bytes:") return value;
  }
  return -1;
}

}  // namespace test
