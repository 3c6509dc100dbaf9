#pragma once
// Passwords are kept only as Argon2id hashes with a random salt each, in
// one marked text that a comma-separated table can hold as it is:
//   $a2id$<passes>$<memory KiB>$<salt>$<hash>
// (salt and hash in URL-safe base64 without padding: letters, digits, "-"
// and "_"). A hash the administrator set for a first log-on only carries
// "$a2idt$" in place of "$a2id$".
//
// Single-use tokens (a restart's automatic log-on) are 32 random bytes in
// the same base64; only their BLAKE2b digest is kept.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace kvt {

struct PasswordHashCost {
  unsigned long long passes;
  std::size_t memoryKiB;
};

// Well under a second on an office computer.
inline constexpr PasswordHashCost kPasswordHashCost{2, 19 * 1024};

// Within what a station will spend on one check; a cost read from a file
// outside these bounds is refused.
bool HashCostWithinBounds(PasswordHashCost cost);

enum class PasswordCheck { Match, NoMatch, NotAHash };

std::string HashPassword(std::string_view password, PasswordHashCost cost = kPasswordHashCost,
                         bool temporary = false);

// NotAHash for any text that is not a hash of this form within sane
// limits (a table from elsewhere, or limits that would stall the station).
PasswordCheck CheckPassword(std::string_view stored, std::string_view password);

bool IsPasswordHash(std::string_view stored);
bool IsTemporaryPasswordHash(std::string_view stored);

std::string NewToken();
// A password for one log-on that a person reads off and types: ten
// characters, lower-case letters and digits without look-alikes.
std::string NewOneTimePassword();
std::string TokenDigest(std::string_view token);
// Compared in constant time.
bool SameTokenDigest(std::string_view a, std::string_view b);

// Bytes as the hashes hold them (URL-safe base64 without padding), and
// back: nothing unless the text is exactly `size` bytes' worth.
std::string Base64Text(std::string_view bytes);
std::optional<std::string> BytesOfBase64(std::string_view text, std::size_t size);

}  // namespace kvt
