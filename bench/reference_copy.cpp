// The floor for joining: every file of a directory, in name order, copied to one output in
// 1,024-byte read and write pairs, with nothing else. Prints the seconds the loop took.
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: reference_copy DIRECTORY OUTPUT\n");
    return 2;
  }
  std::vector<std::string> paths;
  for (const auto& entry : std::filesystem::directory_iterator(argv[1])) {
    if (entry.is_regular_file()) paths.push_back(entry.path().string());
  }
  std::sort(paths.begin(), paths.end());

  const auto start = std::chrono::steady_clock::now();
  const int output = ::open(argv[2], O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (output < 0) return 1;
  char buffer[1024];
  for (const std::string& path : paths) {
    const int input = ::open(path.c_str(), O_RDONLY);
    if (input < 0) return 1;
    for (;;) {
      const ssize_t count = ::read(input, buffer, sizeof buffer);
      if (count < 0) return 1;
      if (count == 0) break;
      if (::write(output, buffer, static_cast<size_t>(count)) != count) return 1;
    }
    ::close(input);
  }
  ::close(output);
  const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
  std::printf("%.6f\n", elapsed.count());
  return 0;
}
