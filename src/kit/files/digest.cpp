/*
 * Computes one or more digests over bytes given in turn and spells them as hexadecimal text.
 * Digests hands each piece to its Digest objects in turn, and each of these to the engine chosen
 * when it was made. Finish takes the engine's raw bytes through Hexadecimal, so the engines know
 * nothing of text.
 */
#include "digest.h"

#include <algorithm>

namespace kit {

// Two digits for each byte of the digest: SHA-256 has 32 bytes, hence 64. Zero is left for a value
// outside the enumeration.
std::size_t DigestDigits(DigestKind kind) {
  switch (kind) {
    case DigestKind::Crc32:
      return 8;
    case DigestKind::Md5:
      return 32;
    case DigestKind::Sha1:
      return 40;
    case DigestKind::Sha256:
      return 64;
    case DigestKind::Sha512:
      return 128;
  }
  return 0;
}

const char* DigestName(DigestKind kind) {
  switch (kind) {
    case DigestKind::Crc32:
      return "CRC-32";
    case DigestKind::Md5:
      return "MD5";
    case DigestKind::Sha1:
      return "SHA-1";
    case DigestKind::Sha256:
      return "SHA-256";
    case DigestKind::Sha512:
      return "SHA-512";
  }
  return "";
}

namespace {

std::string Hexadecimal(const std::vector<unsigned char>& bytes) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string text;
  text.reserve(bytes.size() * 2);
  for (const unsigned char byte : bytes) {
    // The high half goes first, so the byte 0xa5 becomes "a5" and 0x07 keeps its leading zero.
    text += kDigits[byte >> 4];
    text += kDigits[byte & 0x0f];
  }
  return text;
}

}  // namespace

Digest::Digest(DigestKind kind)
    : kind_(kind),
      engine_(kind == DigestKind::Crc32 ? CreateCrc32Engine() : CreateHashEngine(kind)) {}

Digest::Digest(Digest&&) noexcept = default;
Digest& Digest::operator=(Digest&&) noexcept = default;
Digest::~Digest() = default;

void Digest::Add(std::span<const std::byte> bytes) {
  engine_->Add(bytes);
}

std::string Digest::Finish() {
  return Hexadecimal(engine_->Finish());
}

Digests::Digests(const std::vector<DigestKind>& kinds) {
  for (const DigestKind kind : kinds) {
    // A kind named again is skipped and keeps its first place: Md5, Crc32, Md5 makes two digests,
    // and Finish returns MD5 before CRC-32.
    const bool had = std::any_of(digests_.begin(), digests_.end(),
                                 [kind](const Digest& digest) { return digest.Kind() == kind; });
    if (!had) digests_.emplace_back(kind);
  }
}

void Digests::Add(std::span<const std::byte> bytes) {
  for (Digest& digest : digests_) digest.Add(bytes);
}

std::vector<Digests::Result> Digests::Finish() {
  std::vector<Result> results;
  for (Digest& digest : digests_) results.push_back({digest.Kind(), digest.Finish()});
  return results;
}

}  // namespace kit
