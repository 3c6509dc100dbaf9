/*
 * Turns passwords into self-describing text and checks them again from that text alone.
 * HashPassword draws a salt, derives the hash and writes mark, cost, salt and hash; CheckPassword
 * has Parse take these apart and derives again with the stored salt and cost. Parse is the one
 * gate for stored text, so the two Is... tests accept exactly the forms that CheckPassword can
 * work with. Tokens take a shorter path, random bytes to base64 to an unsalted digest. Functions
 * that call libsodium for random bytes or hashing start it themselves, so callers need no set-up
 * call.
 */
#include "platform/sign/PasswordHash.h"

#include <sodium.h>

#include <charconv>
#include <optional>
#include <stdexcept>
#include <vector>

namespace kvt {
namespace {

constexpr std::string_view kMark = "$a2id$";
// Differs from kMark at the sixth character ("t" against "$"), so no text starts with both and the
// order of the tests in Parse is free.
constexpr std::string_view kTemporaryMark = "$a2idt$";
constexpr std::size_t kSaltBytes = crypto_pwhash_SALTBYTES;
constexpr std::size_t kHashBytes = 32;
// A table from elsewhere must not make a log-on take minutes or gigabytes.
constexpr unsigned long long kMostPasses = 10;
constexpr std::size_t kMostMemoryKiB = 256 * 1024;
constexpr int kBase64 = sodium_base64_VARIANT_URLSAFE_NO_PADDING;

// sodium_init may be called repeatedly; only a negative result is a failure, a later call just
// reports that it is already running.
void StartHashLibrary() {
  if (sodium_init() < 0) throw std::runtime_error("the password library could not start");
}

std::string Base64(const unsigned char* bytes, std::size_t size) {
  // The length macro counts the closing zero byte: 16 bytes need 23 places, of which 22 remain
  // after the resize.
  std::string text(sodium_base64_ENCODED_LEN(size, kBase64), '\0');
  sodium_bin2base64(text.data(), text.size(), bytes, size, kBase64);
  text.resize(text.find('\0'));
  return text;
}

std::optional<std::vector<unsigned char>> FromBase64(std::string_view text, std::size_t size) {
  std::vector<unsigned char> bytes(size);
  std::size_t got = 0;
  const char* end = nullptr;
  // Because end is asked for, the decoder stops at a foreign character without failing; comparing
  // end with the text's end is what refuses trailing junk. Too many bytes fail in the decoder, too
  // few at the got test.
  if (sodium_base642bin(bytes.data(), size, text.data(), text.size(), nullptr, &got, &end, kBase64) != 0 ||
      got != size || end != text.data() + text.size()) {
    return std::nullopt;
  }
  return bytes;
}

std::optional<unsigned long long> Number(std::string_view text) {
  unsigned long long n = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), n);
  // Overflow, signs, trailing characters and a leading zero are all refused, so each number has
  // one spelling: "2" passes, "02" and "0" do not.
  if (ec != std::errc() || end != text.data() + text.size() || text.empty() || text.front() == '0') {
    return std::nullopt;
  }
  return n;
}

std::vector<unsigned char> Derive(std::string_view password, const unsigned char* salt, PasswordHashCost cost) {
  std::vector<unsigned char> hash(kHashBytes);
  if (crypto_pwhash(hash.data(), hash.size(), password.data(), password.size(), salt, cost.passes,
                    cost.memoryKiB * 1024, crypto_pwhash_ALG_ARGON2ID13) != 0) {
    throw std::runtime_error("not enough memory to check a password");
  }
  return hash;
}

struct StoredHash {
  PasswordHashCost cost{};
  std::vector<unsigned char> salt, hash;
};

std::optional<StoredHash> Parse(std::string_view stored) {
  if (stored.starts_with(kTemporaryMark)) {
    stored.remove_prefix(kTemporaryMark.size());
  } else if (stored.starts_with(kMark)) {
    stored.remove_prefix(kMark.size());
  } else {
    return std::nullopt;
  }
  // After the mark, "2$19456$salt$hash" splits into four parts. Empty parts are kept, so a
  // trailing "$" makes a fifth and the text is refused.
  std::vector<std::string_view> parts;
  for (std::size_t at = 0;;) {
    const std::size_t next = stored.find('$', at);
    parts.push_back(stored.substr(at, next == std::string_view::npos ? std::string_view::npos : next - at));
    if (next == std::string_view::npos) break;
    at = next + 1;
  }
  if (parts.size() != 4) return std::nullopt;
  const auto passes = Number(parts[0]);
  const auto memory = Number(parts[1]);
  // The memory figure is bounded while still in its wide type, before the cast to size_t could
  // shorten it.
  if (!passes || !memory || *memory > kMostMemoryKiB ||
      !HashCostWithinBounds({*passes, static_cast<std::size_t>(*memory)})) {
    return std::nullopt;
  }
  auto salt = FromBase64(parts[2], kSaltBytes);
  auto hash = FromBase64(parts[3], kHashBytes);
  if (!salt || !hash) return std::nullopt;
  return StoredHash{{*passes, static_cast<std::size_t>(*memory)}, std::move(*salt), std::move(*hash)};
}

}  // namespace

bool HashCostWithinBounds(PasswordHashCost cost) {
  // The upper memory test looks at memoryKiB itself, so a huge value whose product with 1024 wraps
  // round is still refused.
  return cost.passes >= crypto_pwhash_OPSLIMIT_MIN && cost.passes <= kMostPasses &&
         cost.memoryKiB * 1024 >= crypto_pwhash_MEMLIMIT_MIN && cost.memoryKiB <= kMostMemoryKiB;
}

// The cost must satisfy HashCostWithinBounds, or the derivation throws or the text later reads as
// NotAHash. With the default cost the result is "$a2id$2$19456$", 22 characters of salt, "$" and
// 43 of hash: 80 in all.
std::string HashPassword(std::string_view password, PasswordHashCost cost, bool temporary) {
  StartHashLibrary();
  unsigned char salt[kSaltBytes];
  randombytes_buf(salt, sizeof salt);
  const std::vector<unsigned char> hash = Derive(password, salt, cost);
  return std::string(temporary ? kTemporaryMark : kMark) + std::to_string(cost.passes) + "$" +
         std::to_string(cost.memoryKiB) + "$" + Base64(salt, sizeof salt) + "$" + Base64(hash.data(), hash.size());
}

PasswordCheck CheckPassword(std::string_view stored, std::string_view password) {
  const std::optional<StoredHash> parsed = Parse(stored);
  if (!parsed) return PasswordCheck::NotAHash;
  StartHashLibrary();
  // Uses the cost stored with the hash, not the default, so changing the default leaves existing
  // hashes checkable.
  const std::vector<unsigned char> hash = Derive(password, parsed->salt.data(), parsed->cost);
  return sodium_memcmp(hash.data(), parsed->hash.data(), kHashBytes) == 0 ? PasswordCheck::Match
                                                                           : PasswordCheck::NoMatch;
}

bool IsPasswordHash(std::string_view stored) { return Parse(stored).has_value(); }

bool IsTemporaryPasswordHash(std::string_view stored) {
  return stored.starts_with(kTemporaryMark) && IsPasswordHash(stored);
}

std::string NewToken() {
  StartHashLibrary();
  unsigned char bytes[32];
  randombytes_buf(bytes, sizeof bytes);
  return Base64(bytes, sizeof bytes);
}

std::string NewOneTimePassword() {
  StartHashLibrary();
  static constexpr char kAlphabet[] = "abcdefghjkmnpqrstuvwxyz23456789";
  std::string password(10, ' ');
  // The "- 1" leaves out the closing zero byte, giving 31 characters to pick from;
  // randombytes_uniform picks without the bias a plain remainder would bring.
  for (char& c : password) c = kAlphabet[randombytes_uniform(sizeof kAlphabet - 1)];
  return password;
}

// No salt, so the same token always gives the same digest and can be looked for by it.
std::string TokenDigest(std::string_view token) {
  StartHashLibrary();
  unsigned char digest[crypto_generichash_BYTES];
  crypto_generichash(digest, sizeof digest, reinterpret_cast<const unsigned char*>(token.data()), token.size(),
                     nullptr, 0);
  return Base64(digest, sizeof digest);
}

bool SameTokenDigest(std::string_view a, std::string_view b) {
  // The sizes must agree first, since sodium_memcmp reads a.size() bytes from both.
  return a.size() == b.size() && sodium_memcmp(a.data(), b.data(), a.size()) == 0;
}

std::string Base64Text(std::string_view bytes) {
  StartHashLibrary();
  return Base64(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
}

std::optional<std::string> BytesOfBase64(std::string_view text, std::size_t size) {
  StartHashLibrary();
  const std::optional<std::vector<unsigned char>> bytes = FromBase64(text, size);
  if (!bytes) return std::nullopt;
  return std::string(bytes->begin(), bytes->end());
}

}  // namespace kvt
