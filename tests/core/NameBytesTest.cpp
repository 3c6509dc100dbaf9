#include "core/records/NameBytes.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace kvt {
namespace {

// Every field width around a name's, the byte looked for at every place,
// and the bytes on either side of the field holding it too: only the
// field's own bytes may answer, as a search of the field answers.
TEST(NameBytes, AnswersAsASearchOfTheFieldAloneAtEveryPlaceAndWidth) {
  for (std::size_t width = 0; width <= 40; ++width) {
    for (const char around : {'a', '+'}) {
      std::string room = std::string(1, around) + std::string(width, 'a') + std::string(40, around);
      const std::string_view field(room.data() + 1, width);
      EXPECT_FALSE((HoldsAnyOf<'+', 'z'>(field))) << "width " << width << ", around " << around;
      for (std::size_t at = 0; at < width; ++at) {
        for (const char sought : {'+', 'z', '/'}) {
          room[1 + at] = sought;
          const bool found = field.find('+') != std::string_view::npos || field.find('z') != std::string_view::npos;
          EXPECT_EQ((HoldsAnyOf<'+', 'z'>(field)), found) << "width " << width << ", byte " << sought << " at " << at;
          EXPECT_EQ(HoldsAnyOf<'/'>(field), sought == '/') << "width " << width << " at " << at;
          room[1 + at] = 'a';
        }
      }
    }
  }
}

}  // namespace
}  // namespace kvt
