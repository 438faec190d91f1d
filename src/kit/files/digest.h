#pragma once

#include <cstddef>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace kit {

// The digests that splitters and download sites publish beside the parts.
enum class DigestKind { Crc32, Md5, Sha1, Sha256, Sha512 };

// The number of hexadecimal digits of a kind's digest.
std::size_t DigestDigits(DigestKind kind);
// The kind's name as people write it: "CRC-32", "MD5", "SHA-1", "SHA-256", "SHA-512".
const char* DigestName(DigestKind kind);

// What computes one kind of digest; each system gives its own for the cryptographic kinds.
class DigestEngine {
 public:
  virtual ~DigestEngine() = default;
  virtual void Add(std::span<const std::byte> bytes) = 0;
  // The digest of everything added, as the bytes the kind defines.
  virtual std::vector<unsigned char> Finish() = 0;
};

// The CRC-32 of file managers' ".crc" and ".sfv" lists (zlib's, reflected IEEE), from the fastest
// library that the build found: ISA-L where there is one, else zlib.
std::unique_ptr<DigestEngine> CreateCrc32Engine();

// The engine of a cryptographic kind (MD5, SHA-1, SHA-256, SHA-512), from the system's library.
std::unique_ptr<DigestEngine> CreateHashEngine(DigestKind kind);

// The digest of bytes added in turn, of one kind, computed by a library of the system (ISA-L or
// zlib for CRC-32), never by code of ours.
class Digest {
 public:
  explicit Digest(DigestKind kind);
  Digest(Digest&&) noexcept;
  Digest& operator=(Digest&&) noexcept;
  ~Digest();

  DigestKind Kind() const { return kind_; }
  void Add(std::span<const std::byte> bytes);
  // The digest of all the bytes added, in lower-case hexadecimal as checksum lists write it;
  // nothing may be added after.
  std::string Finish();

 private:
  DigestKind kind_;
  std::unique_ptr<DigestEngine> engine_;
};

// Digests of several kinds over the same bytes, each kind once.
class Digests {
 public:
  Digests() = default;
  explicit Digests(const std::vector<DigestKind>& kinds);

  bool Empty() const { return digests_.empty(); }
  void Add(std::span<const std::byte> bytes);
  // The digest of each kind, in lower-case hexadecimal; nothing may be added after.
  struct Result {
    DigestKind kind;
    std::string hex;
  };
  std::vector<Result> Finish();

 private:
  std::vector<Digest> digests_;
};

}  // namespace kit
