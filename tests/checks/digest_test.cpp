// The digests against the published test vectors of each kind (RFC 1321, FIPS 180), the bytes
// given in uneven pieces as a run's moves give them.
#include "kit/files/digest.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdint>
#include <cstdio>
#include <string>

namespace {

using kit::DigestKind;

std::span<const std::byte> BytesOf(const std::string& text) {
  return std::as_bytes(std::span(text.data(), text.size()));
}

// Adds the text in pieces of 1, 2, 3, ... bytes.
std::string DigestInPieces(DigestKind kind, const std::string& text) {
  kit::Digest digest(kind);
  std::size_t piece = 1;
  for (std::size_t start = 0; start < text.size(); start += piece++) {
    digest.Add(BytesOf(text.substr(start, piece)));
  }
  return digest.Finish();
}

TEST(Digest, GivesThePublishedVectorsOfEveryKind) {
  const std::string million(1000000, 'a');
  const struct {
    DigestKind kind;
    const char* empty;
    const char* abc;
    const char* millionA;
  } vectors[] = {
      {DigestKind::Crc32, "00000000", "352441c2", "dc25bfbc"},
      {DigestKind::Md5, "d41d8cd98f00b204e9800998ecf8427e", "900150983cd24fb0d6963f7d28e17f72",
       "7707d6ae4e027c70eea2a935c2296f21"},
      {DigestKind::Sha1, "da39a3ee5e6b4b0d3255bfef95601890afd80709",
       "a9993e364706816aba3e25717850c26c9cd0d89d", "34aa973cd4c4daa4f61eeb2bdbad27316534016f"},
      {DigestKind::Sha256, "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855",
       "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad",
       "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0"},
      {DigestKind::Sha512,
       "cf83e1357eefb8bdf1542850d66d8007d620e4050b5715dc83f4a921d36ce9ce47d0d13c5d85f2b0ff8318d2877"
       "eec2f63b931bd47417a81a538327af927da3e",
       "ddaf35a193617abacc417349ae20413112e6fa4e89a97ea20a9eeee64b55d39a2192992a274fc1a836ba3c23a3f"
       "eebbd454d4423643ce80e2a9ac94fa54ca49f",
       "e718483d0ce769644e2e42c7bc15b4638e1f98b13b2044285632a803afa973ebde0ff244877ea60a4cb0432ce57"
       "7c31beb009c5c2c49aa2e4eadb217ad8cc09b"},
  };
  for (const auto& vector : vectors) {
    SCOPED_TRACE(kit::DigestName(vector.kind));
    EXPECT_EQ(kit::Digest(vector.kind).Finish(), vector.empty);
    EXPECT_EQ(DigestInPieces(vector.kind, "abc"), vector.abc);
    EXPECT_EQ(DigestInPieces(vector.kind, million), vector.millionA);
    kit::Digest whole(vector.kind);
    whole.Add(BytesOf(million));
    EXPECT_EQ(whole.Finish(), vector.millionA);
  }
}

// The CRC-32 comes from the fastest library the build found; whichever it is, it gives zlib's
// value (the one the lists hold), for the check value of the CRC catalogues and for bytes of any
// length given in any pieces, on and off the boundaries of the wide steps fast code takes.
TEST(Digest, TheCrc32IsZlibsWhateverLibraryComputesIt) {
  EXPECT_EQ(DigestInPieces(DigestKind::Crc32, "123456789"), "cbf43926");
  EXPECT_EQ(DigestInPieces(DigestKind::Crc32, "The quick brown fox jumps over the lazy dog"),
            "414fa339");
  std::string bytes(70000, '\0');
  std::uint32_t state = 12345;
  for (char& byte : bytes) {
    state = state * 1103515245u + 12345u;
    byte = static_cast<char>(state >> 24);
  }
  for (const std::size_t length : {1u, 15u, 16u, 17u, 63u, 64u, 255u, 256u, 4097u, 70000u}) {
    for (const std::size_t piece : {1u, 7u, 64u, 1000u, 70000u}) {
      SCOPED_TRACE(testing::Message() << length << " bytes in pieces of " << piece);
      const std::string text = bytes.substr(0, length);
      kit::Digest digest(DigestKind::Crc32);
      for (std::size_t start = 0; start < text.size(); start += piece) {
        digest.Add(BytesOf(text.substr(start, piece)));
      }
      const auto expected =
          ::crc32(::crc32(0, nullptr, 0), reinterpret_cast<const Bytef*>(text.data()),
                  static_cast<uInt>(text.size()));
      char hex[9];
      std::snprintf(hex, sizeof hex, "%08lx", static_cast<unsigned long>(expected));
      EXPECT_EQ(digest.Finish(), hex);
    }
  }
}

TEST(Digest, SeveralKindsOverTheSameBytesComputeEachKindOnce) {
  kit::Digests digests({DigestKind::Sha256, DigestKind::Crc32, DigestKind::Sha256});
  digests.Add(BytesOf("a"));
  digests.Add(BytesOf("bc"));
  const auto results = digests.Finish();
  ASSERT_EQ(results.size(), 2u);
  EXPECT_EQ(results[0].kind, DigestKind::Sha256);
  EXPECT_EQ(results[0].hex, "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
  EXPECT_EQ(results[1].kind, DigestKind::Crc32);
  EXPECT_EQ(results[1].hex, "352441c2");
}

}  // namespace
