#pragma once
// A secret key kept behind a passphrase: sealed with XSalsa20-Poly1305
// (crypto_secretbox) under a key derived from the passphrase by Argon2id
// with a salt of its own. The sealed bytes carry the cost they were made
// with, bounded when read, so a file from elsewhere cannot stall the
// program:
//   "KVTSK1" | passes (1 byte) | memory KiB (4 bytes, little-endian) |
//   salt (16) | nonce (24) | sealed key (key + 16)

#include <optional>
#include <string>
#include <string_view>

#include "platform/sign/PasswordHash.h"

namespace kvt {

// A key opened once a session: a second or two on an office computer.
inline constexpr PasswordHashCost kSecretKeySealCost{3, 64 * 1024};

std::string SealSecretKey(const std::string& secretKey, std::string_view passphrase,
                          PasswordHashCost cost = kSecretKeySealCost);
// Nothing when the passphrase is another, or the bytes are no sealed key.
std::optional<std::string> OpenSealedSecretKey(std::string_view sealed, std::string_view passphrase);

}  // namespace kvt
