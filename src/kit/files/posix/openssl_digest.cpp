// The cryptographic digests from OpenSSL's libcrypto, which uses the processor's own
// instructions for them where it has any.
#include <openssl/evp.h>

#include <memory>
#include <stdexcept>

#include "kit/files/digest.h"

namespace kit {

namespace {

const EVP_MD* AlgorithmOf(DigestKind kind) {
  switch (kind) {
    case DigestKind::Md5:
      return ::EVP_md5();
    case DigestKind::Sha1:
      return ::EVP_sha1();
    case DigestKind::Sha256:
      return ::EVP_sha256();
    case DigestKind::Sha512:
      return ::EVP_sha512();
    // Leaves the switch for the throw below, as does a value outside the enumeration.
    case DigestKind::Crc32:
      break;
  }
  throw std::invalid_argument("not a digest of OpenSSL's");
}

struct ContextRelease {
  void operator()(EVP_MD_CTX* context) const { ::EVP_MD_CTX_free(context); }
};

class OpenSslEngine : public DigestEngine {
 public:
  explicit OpenSslEngine(DigestKind kind) : context_(::EVP_MD_CTX_new()) {
    // The order matters: a failed allocation stops the test before OpenSSL is handed a null
    // context. When AlgorithmOf throws for Crc32, the context is already a complete member and is
    // freed on the way out.
    if (!context_ || ::EVP_DigestInit_ex(context_.get(), AlgorithmOf(kind), nullptr) != 1) {
      throw std::runtime_error("OpenSSL cannot start a " + std::string(DigestName(kind)));
    }
  }
  void Add(std::span<const std::byte> bytes) override {
    if (::EVP_DigestUpdate(context_.get(), bytes.data(), bytes.size()) != 1) {
      throw std::runtime_error("OpenSSL cannot take the bytes of a digest");
    }
  }
  // Ends the computation: the context takes no more bytes after this unless it is initialised
  // again, which nothing here does, so Finish comes once and last.
  std::vector<unsigned char> Finish() override {
    // Room for the longest digest, cut below to the length OpenSSL reports: 16 bytes for MD5, 32
    // for SHA-256.
    std::vector<unsigned char> digest(EVP_MAX_MD_SIZE);
    unsigned int length = 0;
    if (::EVP_DigestFinal_ex(context_.get(), digest.data(), &length) != 1) {
      throw std::runtime_error("OpenSSL cannot finish a digest");
    }
    digest.resize(length);
    return digest;
  }

 private:
  std::unique_ptr<EVP_MD_CTX, ContextRelease> context_;
};

}  // namespace

std::unique_ptr<DigestEngine> CreateHashEngine(DigestKind kind) {
  return std::make_unique<OpenSslEngine>(kind);
}

}  // namespace kit
