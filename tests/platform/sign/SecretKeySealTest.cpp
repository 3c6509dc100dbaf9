// A sealed secret key opens with its passphrase only, and a sealed key
// changed anywhere, or asking for an unbounded cost, opens not at all.

#include <gtest/gtest.h>

#include "platform/sign/ProgramSignature.h"
#include "platform/sign/SecretKeySeal.h"

namespace kvt {
namespace {

// Exercises two layers on keys from MakeSigningKeys: a secret key is wrapped under a passphrase
// and unwrapped again, and bytes are signed and checked with the bare keys. Opening reports
// failure as an empty optional, checking as false, while sealing throws when the cost it is given
// is refused. The sealing tests share this small cost because one of them opens a seal again for
// each byte of it.
constexpr PasswordHashCost kCheapSeal{1, 8};

TEST(SecretKeySeal, OpensWithItsPassphraseOnly) {
  const SigningKeys keys = MakeSigningKeys();
  const std::string sealed = SealSecretKey(keys.secretKey, "Gr33n-Gate", kCheapSeal);
  EXPECT_EQ(sealed.find(keys.secretKey), std::string::npos);
  EXPECT_EQ(OpenSealedSecretKey(sealed, "Gr33n-Gate"), keys.secretKey);
  EXPECT_EQ(PublicKeyOf(*OpenSealedSecretKey(sealed, "Gr33n-Gate")), keys.publicKey);
  EXPECT_EQ(OpenSealedSecretKey(sealed, "gr33n-gate"), std::nullopt);
  EXPECT_EQ(OpenSealedSecretKey(sealed, ""), std::nullopt);
  // Sealing the same key twice gives different strings, so two seals can't be compared to learn
  // whether they hold the same key.
  EXPECT_NE(SealSecretKey(keys.secretKey, "Gr33n-Gate", kCheapSeal), sealed) << "a salt and nonce of its own";
}

TEST(SecretKeySeal, AChangedOrUnboundedSealOpensNotAtAll) {
  const std::string sealed = SealSecretKey(MakeSigningKeys().secretKey, "key", kCheapSeal);
  for (std::size_t at = 0; at < sealed.size(); ++at) {
    std::string changed = sealed;
    // XOR with 1 always alters the byte, so no pass tries the unchanged seal.
    changed[at] = static_cast<char>(changed[at] ^ 0x01);
    EXPECT_EQ(OpenSealedSecretKey(changed, "key"), std::nullopt) << "byte " << at;
  }
  std::string costly = sealed;
  // The loop above moves this byte by one at most, so a large value needs a try of its own.
  costly[6] = static_cast<char>(200);  // passes
  EXPECT_EQ(OpenSealedSecretKey(costly, "key"), std::nullopt);
  EXPECT_EQ(OpenSealedSecretKey(sealed.substr(0, 40), "key"), std::nullopt);
  EXPECT_EQ(OpenSealedSecretKey("", "key"), std::nullopt);
  // A cost refused while sealing is a caller's error and throws, unlike the empty result on
  // opening.
  EXPECT_THROW(SealSecretKey("k", "key", {1, 1024 * 1024}), std::invalid_argument);
}

TEST(SignedBytes, VerifyOnlyWithTheirKeyAndUnchanged) {
  const SigningKeys keys = MakeSigningKeys(), other = MakeSigningKeys();
  const std::string signature = SignBytes("table", keys.secretKey);
  EXPECT_TRUE(VerifyBytes("table", signature, keys.publicKey));
  EXPECT_FALSE(VerifyBytes("tablE", signature, keys.publicKey));
  EXPECT_FALSE(VerifyBytes("table", signature, other.publicKey));
  // A signature one byte short, like the empty key below, counts as a failed check and must not
  // throw.
  EXPECT_FALSE(VerifyBytes("table", signature.substr(1), keys.publicKey));
  EXPECT_FALSE(VerifyBytes("table", signature, ""));
}

}  // namespace
}  // namespace kvt
