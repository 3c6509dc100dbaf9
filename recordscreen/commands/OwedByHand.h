#pragma once
// Switching the owed and the non-progressive slip on and off by hand on
// the record screen: what the change would be and the question it asks.

#include <cstdint>
#include <string>

namespace kvt {

// A mouse release at x, y (twips, relative to the box) inside a box of
// that size; outside it the release changes nothing.
bool ReleasedInside(int x, int y, int width, int height);

// The owed box: bit 0 of ConsequenceByte is "owes".
struct OwedSwitch {
  std::uint8_t newCode = 0;
  std::string question;
};
OwedSwitch OwedSwitchFor(std::uint8_t consequenceByte);

// The non-progressive box, by its state after the click: the new first
// character of LevelMarks and the question.
struct NonProgSwitch {
  char mark = '.';
  std::string question;
};
NonProgSwitch NonProgSwitchFor(bool nowChecked);

inline constexpr const char* kOwedQuestionTitle = "Edit Consequence Owed";

}  // namespace kvt
