#include <gtest/gtest.h>

#include "core/services/Text.h"

namespace kvt {
namespace {

TEST(TextTest, ByteSetHoldsExactlyItsMembersAcrossAllByteValues) {
  const std::string members = std::string("C@z\x01\x7f") + '\x80' + '\xe9' + '\xff';
  const ByteSet set(members);
  for (int b = 0; b < 256; ++b) {
    const char c = static_cast<char>(b);
    EXPECT_EQ(set.Holds(c), members.find(c) != std::string::npos) << b;
  }
  EXPECT_FALSE(ByteSet("").Holds('\0'));
}

// The eight bytes are tested as one number: a background of zeros, top
// bits or the neighbours of c must neither hide c nor make it up.
TEST(TextTest, HoldsByteFindsEveryByteValueInEveryPlace) {
  for (int b = 0; b < 256; ++b) {
    const char c = static_cast<char>(b);
    for (const char background :
         {'\0', '\x01', '\x7f', '\x80', '\xff', static_cast<char>(b + 1), static_cast<char>(b - 1)}) {
      std::array<char, 8> bytes;
      bytes.fill(background);
      EXPECT_EQ(HoldsByte(bytes, c), background == c) << b << " in " << static_cast<int>(background);
      for (std::size_t at = 0; at < bytes.size(); ++at) {
        std::array<char, 8> one = bytes;
        one[at] = c;
        EXPECT_TRUE(HoldsByte(one, c)) << b << " at " << at << " in " << static_cast<int>(background);
      }
    }
  }
}

TEST(TextTest, SearchesAgreeWithTheLibrary) {
  const std::array<char, 8> entry{'D', 'o', '1', 'C', '@', '.', 'A', 'B'};
  EXPECT_TRUE(HoldsByte(entry, '@'));
  EXPECT_TRUE(HoldsByte(entry, 'B'));  // the last byte counts
  EXPECT_FALSE(HoldsByte(entry, '!'));
  for (const std::string text : {"", "a", "abca", "0ABFCEDG"}) {
    for (const char c : {'a', 'c', 'G', 'x'}) {
      const std::size_t p = text.find(c);
      EXPECT_EQ(FindChar(text, c), p) << text << c;
      EXPECT_EQ(PositionIn(text, c), p == std::string::npos ? 0 : p + 1) << text << c;
    }
  }
}

// Letter case is ASCII only: a byte of 128 and up (Windows-1252 letters
// such as 0xC9) is never folded, whatever the locale of the process.
TEST(TextTest, CaseFoldsAsciiLettersOnly) {
  for (int b = 0; b < 256; ++b) {
    const char c = static_cast<char>(b);
    const bool upper = b >= 'A' && b <= 'Z', lower = b >= 'a' && b <= 'z';
    EXPECT_EQ(AsciiLower(c), upper ? static_cast<char>(b + 32) : c) << b;
    EXPECT_EQ(AsciiUpper(c), lower ? static_cast<char>(b - 32) : c) << b;
  }
  EXPECT_EQ(AsciiUpper("\xC9lise o'Neil-2"), "\xC9LISE O'NEIL-2");
  EXPECT_EQ(AsciiLower("SMITH \xC9"), "smith \xC9");
}

TEST(TextTest, TrimsCutBlanksOnly) {
  struct Row {
    const char* text;
    const char* trimmed;
    const char* rTrimmed;
  };
  for (const Row& r : {Row{"", "", ""}, Row{"   ", "", ""}, Row{"  a b  ", "a b", "  a b"}, Row{"a", "a", "a"},
                       Row{"\ta\t ", "\ta\t", "\ta\t"}}) {
    EXPECT_EQ(Trim(r.text), r.trimmed) << r.text;
    EXPECT_EQ(RTrim(r.text), r.rTrimmed) << r.text;
  }
  EXPECT_TRUE(Contains("skip check now", "check"));
  EXPECT_FALSE(Contains("skip", "skip check"));
  EXPECT_TRUE(Contains("x", ""));
}

}  // namespace
}  // namespace kvt
