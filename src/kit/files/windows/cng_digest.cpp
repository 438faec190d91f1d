// The cryptographic digests from the system's own Cryptography API: Next Generation.
#include <windows.h>
// bcrypt.h needs the types of windows.h first.
#include <bcrypt.h>

#include <memory>
#include <stdexcept>

#include "kit/files/digest.h"
#include "owned_handle.h"

namespace kit {

namespace {

// The two kinds tell OwnedHandle how to free each handle; a null handle stands for none.
struct AlgorithmKind {
  using Handle = BCRYPT_ALG_HANDLE;
  static Handle Empty() { return nullptr; }
  static void Release(Handle handle) { ::BCryptCloseAlgorithmProvider(handle, 0); }
};
struct HashKind {
  using Handle = BCRYPT_HASH_HANDLE;
  static Handle Empty() { return nullptr; }
  static void Release(Handle handle) { ::BCryptDestroyHash(handle); }
};

// Crc32 has no algorithm here: it leaves the switch and meets the throw, as would a value outside
// the enum.
const wchar_t* AlgorithmOf(DigestKind kind) {
  switch (kind) {
    case DigestKind::Md5:
      return BCRYPT_MD5_ALGORITHM;
    case DigestKind::Sha1:
      return BCRYPT_SHA1_ALGORITHM;
    case DigestKind::Sha256:
      return BCRYPT_SHA256_ALGORITHM;
    case DigestKind::Sha512:
      return BCRYPT_SHA512_ALGORITHM;
    case DigestKind::Crc32:
      break;
  }
  throw std::invalid_argument("not a digest of the system's");
}

void Check(NTSTATUS status, const char* what) {
  if (!BCRYPT_SUCCESS(status)) throw std::runtime_error(what);
}

// One digest in the making: the constructor opens the algorithm and starts the hash, Add feeds it,
// Finish closes it.
class CngEngine : public DigestEngine {
 public:
  explicit CngEngine(DigestKind kind) {
    BCRYPT_ALG_HANDLE algorithm = nullptr;
    Check(::BCryptOpenAlgorithmProvider(&algorithm, AlgorithmOf(kind), nullptr, 0),
          "the system has no such digest");
    // Owned at once, so that a Check that throws further down still closes the provider.
    algorithm_.Reset(algorithm);
    DWORD length = 0;
    ULONG written = 0;
    // The length in bytes, 32 for SHA-256; Finish sizes its result by it.
    Check(::BCryptGetProperty(algorithm, BCRYPT_HASH_LENGTH, reinterpret_cast<PUCHAR>(&length),
                              sizeof length, &written, 0),
          "the system gives no length of the digest");
    length_ = length;
    BCRYPT_HASH_HANDLE hash = nullptr;
    // With no buffer given for the hash object, the system allocates and frees that memory itself.
    Check(::BCryptCreateHash(algorithm, &hash, nullptr, 0, nullptr, 0, 0),
          "the system cannot start a digest");
    hash_.Reset(hash);
  }
  void Add(std::span<const std::byte> bytes) override {
    // The system counts in ULONG; a span may hold more.
    while (!bytes.empty()) {
      // At most 1 GiB a turn, which fits a ULONG: 2.5 GiB goes in as 1, 1 and 0.5 GiB. An empty
      // span makes no call.
      const std::size_t turn = std::min<std::size_t>(bytes.size(), 1u << 30);
      Check(::BCryptHashData(hash_.Get(),
                             reinterpret_cast<PUCHAR>(const_cast<std::byte*>(bytes.data())),
                             static_cast<ULONG>(turn), 0),
            "the system cannot take the bytes of a digest");
      bytes = bytes.subspan(turn);
    }
  }
  // To be called once, after the last Add: the hash was not created as reusable, so its handle
  // takes no more data once finished.
  std::vector<unsigned char> Finish() override {
    std::vector<unsigned char> digest(length_);
    Check(::BCryptFinishHash(hash_.Get(), digest.data(), static_cast<ULONG>(digest.size()), 0),
          "the system cannot finish a digest");
    return digest;
  }

 private:
  // Members are destroyed in reverse order, so the hash goes before the provider it was created
  // from. Keep this order.
  windows::OwnedHandle<AlgorithmKind> algorithm_;
  windows::OwnedHandle<HashKind> hash_;
  std::size_t length_ = 0;
};

}  // namespace

std::unique_ptr<DigestEngine> CreateHashEngine(DigestKind kind) {
  return std::make_unique<CngEngine>(kind);
}

}  // namespace kit
