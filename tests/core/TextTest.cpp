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

}  // namespace
}  // namespace kvt
