/*
 * Works out what a click on either box would change and which question to ask; nothing is stored
 * here.
 */
#include "recordscreen/commands/OwedByHand.h"

namespace kvt {

bool ReleasedInside(int x, int y, int width, int height) { return x >= 0 && x <= width && y >= 0 && y <= height; }

OwedSwitch OwedSwitchFor(std::uint8_t consequenceByte) {
  // Bit 0 is set here, so taking 1 away clears that bit alone: 5 becomes 4, and the return below
  // turns 4 back into 5.
  if ((consequenceByte & 1) != 0) {
    return {static_cast<std::uint8_t>(consequenceByte - 1),
            "WARNING: You have just switched this student from OWES to SERVED!"};
  }
  return {static_cast<std::uint8_t>(consequenceByte + 1), "WARNING: You have just switched this student SERVED to OWES!"};
}

NonProgSwitch NonProgSwitchFor(bool nowChecked) {
  if (nowChecked) {
    return {'\\', "WARNING: You have just switched this student from SERVED NON PROG to OWES NON PROG!"};
  }
  return {'.', "WARNING: You have just switched this student OWES NON PROG to SERVED NON PROG!"};
}

}  // namespace kvt
