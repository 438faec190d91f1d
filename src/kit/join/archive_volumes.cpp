#include "archive_volumes.h"

#include <cstdint>
#include <cstring>
#include <optional>
#include <string_view>

namespace kit {

namespace {

using namespace std::string_view_literals;

bool Begins(std::span<const std::byte> bytes, std::string_view start) {
  return bytes.size() >= start.size() && std::memcmp(bytes.data(), start.data(), start.size()) == 0;
}

std::uint8_t ByteAt(std::span<const std::byte> bytes, std::size_t index) {
  return static_cast<std::uint8_t>(bytes[index]);
}

// RAR 5 writes its header's numbers seven bits a byte, the lowest first; the high bit says that
// another byte follows.
std::optional<std::uint64_t> ReadNumber(std::span<const std::byte> bytes, std::size_t& at) {
  std::uint64_t value = 0;
  for (int shift = 0; at < bytes.size() && shift < 64; shift += 7) {
    const std::uint8_t byte = ByteAt(bytes, at++);
    value |= static_cast<std::uint64_t>(byte & 0x7F) << shift;
    if ((byte & 0x80) == 0) return value;
  }
  return std::nullopt;
}

// RAR 1.5 to 4: the mark, then the main header: its CRC (2 bytes), its type 0x73, its flags
// (2 bytes, the lowest first), of which 0x0001 says "volume".
bool IsRar4Volume(std::span<const std::byte> bytes) {
  constexpr std::size_t kType = 9;
  return Begins(bytes, "Rar!\x1A\x07\x00"sv) && bytes.size() >= kType + 2 &&
         ByteAt(bytes, kType) == 0x73 && (ByteAt(bytes, kType + 1) & 0x01) != 0;
}

// RAR 5: the mark, then the main header: its CRC (4 bytes), size, type 1, flags (0x0001: an
// extra area's size follows, 0x0002: a data size follows), then the archive's flags, of which
// 0x0001 says "volume".
bool IsRar5Volume(std::span<const std::byte> bytes) {
  constexpr std::string_view kMark = "Rar!\x1A\x07\x01\x00"sv;
  if (!Begins(bytes, kMark)) return false;
  std::size_t at = kMark.size() + 4;
  const auto size = ReadNumber(bytes, at);
  const auto type = ReadNumber(bytes, at);
  const auto flags = ReadNumber(bytes, at);
  if (!size || !type || !flags || *type != 1) return false;
  if ((*flags & 0x01) != 0 && !ReadNumber(bytes, at)) return false;
  if ((*flags & 0x02) != 0 && !ReadNumber(bytes, at)) return false;
  const auto archive = ReadNumber(bytes, at);
  return archive && (*archive & 0x01) != 0;
}

std::size_t SelectedVolumes(const PartSet& set) {
  return set.selected.size() + (set.named && set.named->selected ? 1 : 0);
}

}  // namespace

bool BeginsAsVolume(const char* archive, std::span<const std::byte> firstBytes) {
  if (std::string_view(archive) == "zip") return Begins(firstBytes, "PK\x07\x08"sv);
  return IsRar4Volume(firstBytes) || IsRar5Volume(firstBytes);
}

std::string VolumeToLookAt(const PartSet& set) {
  if (set.scheme == Scheme::ZipVolumes) return set.NameOf(set.FirstPlace());
  const bool namedSelected = set.named && set.named->selected;
  if (namedSelected && (set.Naming().namedFirst || set.selected.empty())) return set.named->name;
  return set.NameOf(set.selected.front());
}

std::string VolumesQuestion(const SelectionAnalysis& analysis) {
  const std::string archive = analysis.archive;
  const std::size_t count = SelectedVolumes(*analysis.set);
  std::string text = IncompletePartsText(analysis.incomplete);
  if (count == 1) {
    text += "This file is a volume of a " + archive + " archive: on its own it is no archive. ";
  } else {
    text += "These " + std::to_string(count) + " files are " +
            (analysis.incomplete.missingCount == 0 ? "the volumes" : "volumes") + " of one " +
            archive + " archive: joined byte for byte they do not make one archive. ";
  }
  return text + "Open " + analysis.volumeToOpen.value_or(archive) +
         " with an archiver instead. Join anyway?";
}

}  // namespace kit
