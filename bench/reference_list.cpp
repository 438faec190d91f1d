// The floor for listing: read a directory's names and sort them. Prints the seconds it took.
#include <dirent.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: reference_list DIRECTORY\n");
    return 2;
  }
  const auto start = std::chrono::steady_clock::now();
  DIR* directory = ::opendir(argv[1]);
  if (directory == nullptr) return 1;
  std::vector<std::string> names;
  while (const dirent* entry = ::readdir(directory)) {
    if (entry->d_name[0] != '.') names.emplace_back(entry->d_name);
  }
  ::closedir(directory);
  std::sort(names.begin(), names.end());
  const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
  std::printf("%.6f\n", elapsed.count());
  return names.empty() ? 1 : 0;
}
