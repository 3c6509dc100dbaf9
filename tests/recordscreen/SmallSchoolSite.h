#pragma once
// The item names, stage titles, staff and words of the small school the
// record screen's tests show: the standing tests' codes (A-F worth 1-6, minors T
// and L worth 1 and 2, levels up to 4, 9 and 14) with names.

#include "state/ProgramState.h"

namespace kvt::test {

inline void UseSmallSchoolSite(ProgramState& s) {
  SiteTables& site = s.core.site;
  site.InfractionCodes = "0ABCDEF";
  site.InfractionDemerits = "0123456";
  site.MinorCodes = "TL";
  site.MinorDemerits = "12";
  site.LevelOneMax = 4;
  site.LevelTwoMax = 9;
  site.LevelThreeMax = 14;
  site.InfractionNames = {"Absent", "Running", "Late to class", "Defiance", "Fighting", "Cheating", "Vandalism"};
  site.MinorNames = {"Tardy", "Loitering"};
  site.DirectCodes = "a";
  site.DirectInfractionLines = {"a Office referral"};
  site.ConsequenceTable[1][0] = "Warning";
  site.ConsequenceTable[2][0] = "Lunch Detention";
  site.ConsequenceTable[3][0] = "After School";
  s.core.StaffTable = {{"ab", "smit"}, {"ac", "jone"}, {"o1", "off"}, {kStaffEndKey, ""}};
  s.core.kvt.ContactKinds[1] = "Phone call home";
  s.core.School = "Synthetic High School";
}

}  // namespace kvt::test
