// The floor for measuring a selection: one status of every file of a directory, by its path, as a
// change of selection looks. Prints the seconds one pass took.
#include <sys/stat.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: reference_measure DIRECTORY\n");
    return 2;
  }
  std::vector<std::string> paths;
  for (const auto& entry : std::filesystem::directory_iterator(argv[1])) {
    paths.push_back(entry.path().string());
  }
  const auto start = std::chrono::steady_clock::now();
  long long total = 0;
  for (const std::string& path : paths) {
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0) return 1;
    total += status.st_size;
  }
  const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
  std::printf("%.6f\n", elapsed.count());
  std::fprintf(stderr, "%lld bytes\n", total);
  return 0;
}
