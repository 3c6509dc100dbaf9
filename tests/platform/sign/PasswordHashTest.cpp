// Password hashes: a password verifies only against its own hash, every
// hash has its own salt, the marked text can stand in a comma-separated
// table, and any other text is refused as no hash rather than compared.

#include <gtest/gtest.h>

#include <string>

#include "platform/sign/PasswordHash.h"

namespace kvt {
namespace {

// Cheap limits: what is tested is the form, not the cost.
constexpr PasswordHashCost kCheap{1, 64};

TEST(PasswordHash, APasswordVerifiesOnlyAgainstItsOwnHash) {
  const std::string hash = HashPassword("Tulip42pub", kCheap);
  EXPECT_EQ(CheckPassword(hash, "Tulip42pub"), PasswordCheck::Match);
  // The wrong passwords differ in their last three letters, then in the case of one letter, then
  // are empty.
  EXPECT_EQ(CheckPassword(hash, "Tulip42edi"), PasswordCheck::NoMatch);
  EXPECT_EQ(CheckPassword(hash, "tulip42pub"), PasswordCheck::NoMatch);
  EXPECT_EQ(CheckPassword(hash, ""), PasswordCheck::NoMatch);
  // Since two hashes of one password differ, stored hashes cannot be compared as text;
  // CheckPassword is the way to test a password.
  EXPECT_NE(HashPassword("Tulip42pub", kCheap), hash) << "each hash has a salt of its own";
}

TEST(PasswordHash, TheMarkedTextHoldsNoCommaQuoteOrBlank) {
  // A comma and a quote, a very long password, and bytes that are not valid UTF-8: none of them
  // may show in the text or stop the check.
  for (const std::string& password : {std::string("a,b\"c"), std::string(100000, 'x'), std::string("\xe9t\xe9", 3)}) {
    const std::string hash = HashPassword(password, kCheap);
    // The limits travel in the text: kCheap's 1 and 64 stand between the mark and the salt.
    EXPECT_TRUE(hash.starts_with("$a2id$1$64$")) << hash;
    EXPECT_EQ(hash.find_first_of(",\" \r\n"), std::string::npos) << hash;
    EXPECT_EQ(CheckPassword(hash, password), PasswordCheck::Match);
  }
}

TEST(PasswordHash, TextsOfAnotherFormAreNoHash) {
  const std::string good = HashPassword("secret1", kCheap);
  // The salt and the digest with a $ between them. The cases put this good part behind an altered
  // beginning, so that what they name is the reason for the refusal.
  const std::string tail = good.substr(std::string("$a2id$1$64$").size());
  const struct {
    const char* what;
    std::string stored;
  } cases[] = {
      {"not set (the code)", "xxxx"},
      {"an old running-sum digest", "12345.678"},
      {"the mark alone", "$a2id$"},
      {"libsodium's own form", "$argon2id$v=19$m=64,t=1,p=1$" + tail},
      {"a limit written with a leading zero", "$a2id$01$64$" + tail},
      {"memory beyond what a station gives", "$a2id$1$999999999$" + tail},
      {"too many passes", "$a2id$99$64$" + tail},
      {"a short salt", "$a2id$1$64$AAAA$" + tail.substr(tail.find('$') + 1)},
      {"a field too many", good + "$x"},
      {"a character outside the alphabet", good.substr(0, good.size() - 1) + "+"},
  };
  for (const auto& c : cases) {
    // The password is the one good was made from, so a damaged text that was still accepted as a
    // hash could show up as Match.
    EXPECT_EQ(CheckPassword(c.stored, "secret1"), PasswordCheck::NotAHash) << c.what;
    EXPECT_FALSE(IsPasswordHash(c.stored)) << c.what;
  }
  EXPECT_TRUE(IsPasswordHash(good));
}

TEST(PasswordHash, AHashForOneLogOnIsMarkedAndStillChecks) {
  // The third argument sets the mark. Left out, as in the last line of this test, it gives an
  // ordinary hash.
  const std::string temporary = HashPassword("welcome1", kCheap, true);
  EXPECT_TRUE(IsTemporaryPasswordHash(temporary));
  EXPECT_EQ(CheckPassword(temporary, "welcome1"), PasswordCheck::Match);
  EXPECT_FALSE(IsTemporaryPasswordHash(HashPassword("welcome1", kCheap)));
}

TEST(PasswordHash, TokensAreFreshAndOnlyTheirDigestMatches) {
  const std::string token = NewToken();
  EXPECT_EQ(token.size(), 43u);
  EXPECT_NE(NewToken(), token);
  // Two digests of one token agree, so unlike a password hash the digest has no salt of its own.
  EXPECT_TRUE(SameTokenDigest(TokenDigest(token), TokenDigest(token)));
  EXPECT_FALSE(SameTokenDigest(TokenDigest(token), TokenDigest(NewToken())));
  // The token itself does not pass where its digest is expected.
  EXPECT_FALSE(SameTokenDigest(TokenDigest(token), token));
}

}  // namespace
}  // namespace kvt
