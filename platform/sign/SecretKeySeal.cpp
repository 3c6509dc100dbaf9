/*
 * Encrypts a secret key under a passphrase into one byte string that holds everything but the
 * passphrase needed to open it. Sealing writes magic, cost, salt, nonce and box in that order;
 * opening cuts at the same offsets, so both functions must change together. BoxKey turns
 * passphrase, salt and cost into the box's key on both sides.
 */
#include "platform/sign/SecretKeySeal.h"

#include <sodium.h>

#include <stdexcept>
#include <vector>

namespace kvt {
namespace {

constexpr std::string_view kSealMagic = "KVTSK1";
// Magic 6, passes 1, memory 4: 11 bytes. The salt follows at 11, the nonce at 27 and the box at
// 51.
constexpr std::size_t kSealHeadBytes = kSealMagic.size() + 1 + 4;
constexpr std::size_t kSealSaltBytes = crypto_pwhash_SALTBYTES;
constexpr std::size_t kSealNonceBytes = crypto_secretbox_NONCEBYTES;
void StartKeyLibrary() {
  if (sodium_init() < 0) throw std::runtime_error("the key library could not start");
}

unsigned char* Bytes(std::string& text) { return reinterpret_cast<unsigned char*>(text.data()); }
const unsigned char* Bytes(std::string_view text) { return reinterpret_cast<const unsigned char*>(text.data()); }

std::optional<std::vector<unsigned char>> BoxKey(std::string_view passphrase, const unsigned char* salt,
                                                 PasswordHashCost cost) {
  std::vector<unsigned char> key(crypto_secretbox_KEYBYTES);
  if (crypto_pwhash(key.data(), key.size(), passphrase.data(), passphrase.size(), salt, cost.passes,
                    cost.memoryKiB * 1024, crypto_pwhash_ALG_ARGON2ID13) != 0) {
    return std::nullopt;
  }
  return key;
}

}  // namespace

std::string SealSecretKey(const std::string& secretKey, std::string_view passphrase, PasswordHashCost cost) {
  StartKeyLibrary();
  // The passes go into a single byte, hence the limit of 255 beside the general bounds.
  if (!HashCostWithinBounds(cost) || cost.passes > 255) {
    throw std::invalid_argument("a key seal's cost out of bounds");
  }
  std::string sealed(kSealMagic);
  sealed += static_cast<char>(cost.passes);
  // Lowest byte first: 19456 KiB (0x4C00) is written as 00 4C 00 00.
  for (int shift = 0; shift < 32; shift += 8) sealed += static_cast<char>((cost.memoryKiB >> shift) & 0xFF);
  std::string salt(kSealSaltBytes, '\0'), nonce(kSealNonceBytes, '\0');
  randombytes_buf(salt.data(), salt.size());
  randombytes_buf(nonce.data(), nonce.size());
  const auto key = BoxKey(passphrase, Bytes(salt), cost);
  if (!key) throw std::runtime_error("not enough memory to seal a key");
  // The box is 16 bytes longer than the key for its authentication tag, so a 64-byte key seals to
  // 131 bytes.
  std::string box(secretKey.size() + crypto_secretbox_MACBYTES, '\0');
  crypto_secretbox_easy(Bytes(box), Bytes(secretKey), secretKey.size(), Bytes(nonce), key->data());
  return sealed + salt + nonce + box;
}

std::optional<std::string> OpenSealedSecretKey(std::string_view sealed, std::string_view passphrase) {
  StartKeyLibrary();
  // "<=" demands at least one byte of key beyond the fixed 67.
  if (sealed.size() <= kSealHeadBytes + kSealSaltBytes + kSealNonceBytes + crypto_secretbox_MACBYTES ||
      !sealed.starts_with(kSealMagic)) {
    return std::nullopt;
  }
  const unsigned long long passes = static_cast<unsigned char>(sealed[kSealMagic.size()]);
  std::size_t memoryKiB = 0;
  for (std::size_t i = 4; i-- > 0;) {
    // Goes from the highest byte down to undo the order of writing; the unsigned cast keeps bytes
    // from 0x80 up from turning negative.
    memoryKiB = (memoryKiB << 8) | static_cast<unsigned char>(sealed[kSealMagic.size() + 1 + i]);
  }
  // The cost comes from the text before anything has authenticated it, so it is bounded before
  // memory is spent on it.
  if (!HashCostWithinBounds({passes, memoryKiB})) return std::nullopt;
  const std::string_view salt = sealed.substr(kSealHeadBytes, kSealSaltBytes);
  const std::string_view nonce = sealed.substr(kSealHeadBytes + kSealSaltBytes, kSealNonceBytes);
  const std::string_view box = sealed.substr(kSealHeadBytes + kSealSaltBytes + kSealNonceBytes);
  const auto key = BoxKey(passphrase, Bytes(salt), {passes, memoryKiB});
  if (!key) return std::nullopt;
  std::string secretKey(box.size() - crypto_secretbox_MACBYTES, '\0');
  // A wrong passphrase and altered bytes look the same here. A changed salt or cost fails too, as
  // it leads to another key.
  if (crypto_secretbox_open_easy(Bytes(secretKey), Bytes(box), box.size(), Bytes(nonce), key->data()) != 0) {
    return std::nullopt;
  }
  return secretKey;
}

}  // namespace kvt
