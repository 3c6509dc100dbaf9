#pragma once
// The consequence ladder: which stage a posted infraction brings a student
// to. Works on one record; the caller writes it.

#include <string>

#include "data/StudentRecord.h"

namespace kvt {

class StudentRecord;
struct KvtSettings;

enum class LadderKind {
  Prog,     // "prog": one stage up, a slip owed
  NonProg,  // "nonprog": a non-progressive slip owed, the stage kept
  Absent,   // "absent": the current consequence owed again
  Bump,     // "bump": one stage up, nothing owed
};


// TickleStatus: steps ConsequenceByte (and with "h" OwedStages), the
// marks of LevelMarks and the first CreditMark; the ladder value 0 to 255.
int TickleStatus(StudentRecord& record, LadderKind kind, const KvtSettings& settings);

// AbsentYesterday: a cleared non-progressive slip ("/" in LevelMarks) is
// owed again; a "!" there owes one through TickleStatus("nonprog").
void AbsentYesterday(StudentRecord& record, const KvtSettings& settings);

// "1" to "7" for the highest stage bit of a ladder value, "@" for none.
char StepChar(int ladderValue);

}  // namespace kvt
