/*
 * Copies the site's words and two switches from the program state into one value for the groups
 * windows.
 */
#include "groups/GroupWords.h"

#include "state/ProgramState.h"

namespace kvt {

GroupWords GroupWordsOf(const ProgramState& s) {
  GroupWords w;
  w.level = s.startup.LevelWord;
  w.grade = s.startup.GradeWord;
  w.grades = s.startup.GradesWord;
  w.phone = s.startup.PhoneWord;
  w.birthDateInPhone = s.startup.BirthDateInPhone;
  w.modSet = s.core.sharing.ModSetActive;
  return w;
}

}  // namespace kvt
