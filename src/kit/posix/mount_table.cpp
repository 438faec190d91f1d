/*
 * Turns the kernel's mount listing into the volumes a user can choose from, and finds the one a
 * directory lies on. Each line is split into words, its mount point unescaped, then filtered by
 * type and by place before it joins the list. IsBelow compares whole path components for both the
 * filter and the lookup.
 */
#include "mount_table.h"

#include <algorithm>
#include <array>
#include <sstream>

#include "../name_order.h"

namespace kit::posix {

namespace {

constexpr std::array<std::string_view, 22> kPseudoTypes = {
    "proc",     "sysfs",      "cgroup",    "cgroup2",        "devpts",      "devtmpfs",
    "mqueue",   "debugfs",    "tracefs",   "securityfs",     "pstore",      "bpf",
    "configfs", "fusectl",    "hugetlbfs", "autofs",         "binfmt_misc", "efivarfs",
    "nsfs",     "rpc_pipefs", "selinuxfs", "fuse.gvfsd-fuse"};

constexpr std::array<std::string_view, 4> kSystemTrees = {"/proc", "/sys", "/dev", "/run"};

bool IsBelow(std::string_view path, std::string_view root) {
  // The root already ends in a slash, so the component test below would reject "/home" under it.
  // For other roots that test accepts "/proc/1" under "/proc" but not "/process".
  if (root == "/") return true;
  return path.substr(0, root.size()) == root &&
         (path.size() == root.size() || path[root.size()] == '/');
}

// Mount points escape blanks, tabs, new lines and backslashes as three octal digits.
std::string Unescaped(std::string_view field) {
  std::string text;
  for (std::size_t index = 0; index < field.size(); ++index) {
    // "\040" gives 0 * 64 + 4 * 8 + 0 = 32, a blank. A backslash without three octal digits after
    // it is kept as it stands.
    if (field[index] == '\\' && index + 3 < field.size()) {
      const std::string_view digits = field.substr(index + 1, 3);
      if (std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '7'; })) {
        text +=
            static_cast<char>((digits[0] - '0') * 64 + (digits[1] - '0') * 8 + (digits[2] - '0'));
        index += 3;
        continue;
      }
    }
    text += field[index];
  }
  return text;
}

bool Wanted(const std::string& mountPoint, const std::string& type) {
  if (std::find(kPseudoTypes.begin(), kPseudoTypes.end(), type) != kPseudoTypes.end()) return false;
  // The place matters as well as the type: tmpfs is not among the types, so one on "/run" is
  // dropped here while one on "/tmp" stays.
  return std::none_of(kSystemTrees.begin(), kSystemTrees.end(),
                      [&](std::string_view tree) { return IsBelow(mountPoint, tree); });
}

}  // namespace

std::vector<Drive> VolumesFromMountInfo(std::string_view mountInfo) {
  std::vector<Drive> volumes;
  std::istringstream lines{std::string(mountInfo)};
  std::string line;
  while (std::getline(lines, line)) {
    std::istringstream fields(line);
    std::vector<std::string> words;
    for (std::string word; fields >> word;) words.push_back(word);
    // A varying number of optional fields precedes the lone "-", so the type is found from there;
    // the mount point is the fifth word. Lines lacking either are skipped.
    const auto separator = std::find(words.begin(), words.end(), "-");
    if (words.size() < 5 || separator == words.end() || separator + 1 == words.end()) continue;
    const std::string mountPoint = Unescaped(words[4]);
    const std::string& type = *(separator + 1);
    if (!Wanted(mountPoint, type)) continue;
    // A mount point listed again keeps the type of its first accepted line.
    const bool known = std::any_of(volumes.begin(), volumes.end(),
                                   [&](const Drive& drive) { return drive.root == mountPoint; });
    if (!known) volumes.push_back({mountPoint, type});
  }
  std::sort(volumes.begin(), volumes.end(),
            [](const Drive& a, const Drive& b) { return NameBefore(a.root, b.root); });
  return volumes;
}

std::string VolumeOf(const std::vector<Drive>& volumes, const std::string& directory) {
  // With "/" and "/home" mounted, "/home/data" gives "/home" and "/homework" gives "/", which is
  // also the answer for an empty list.
  std::string best = "/";
  for (const Drive& volume : volumes) {
    if (IsBelow(directory, volume.root) && volume.root.size() > best.size()) best = volume.root;
  }
  return best;
}

}  // namespace kit::posix
