/*
 * Builds the list by climbing from the last known directory, then adding the home directory and a
 * root.
 */
#include "start_directory.h"

namespace kit {

namespace {

std::string TopOf(FileSystem& system, std::string path) {
  for (std::string parent = system.ParentOf(path); parent != path; parent = system.ParentOf(path)) {
    path = parent;
  }
  return path;
}

}  // namespace

std::vector<std::string> PlacesToStartInstead(FileSystem& system) {
  std::vector<std::string> places;
  const std::string lost = system.KnownCurrentDirectory();
  if (!lost.empty()) {
    const std::string volume = system.DriveOf(lost);
    for (std::string place = lost; place != volume;) {
      std::string parent = system.ParentOf(place);
      // A root is its own parent; without this stop a volume spelled differently from that root
      // would keep the loop adding it forever.
      if (parent == place) break;
      places.push_back(parent);
      place = std::move(parent);
    }
  }
  const std::string home = system.HomeDirectory();
  if (!home.empty()) places.push_back(home);
  // Home decides which root comes last; the lost directory does so only when there is no home.
  const std::string known = home.empty() ? lost : home;
  places.push_back(known.empty() ? std::string(system.PathDelimiter()) : TopOf(system, known));
  return places;
}

}  // namespace kit
