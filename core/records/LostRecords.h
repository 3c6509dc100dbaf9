#pragma once
// Students lost from maindata.dat found again: a deleted one (noted in
// exceptions.tmp) in the weekday back-up sets on the user's request, a
// damaged-away one silently in the rescue copy safeNet.bkp.

#include <string>

#include "data/StudentRecord.h"

namespace kvt {

struct ProgramState;

inline constexpr const char* kRescueCopyFile = "safeNet.bkp";
inline constexpr const char* kExceptionsFile = "exceptions.tmp";

// Editor, Contributor and Subscriber stations restore nothing: the
// Publisher keeps the file.
bool IsRestoringStation(const ProgramState& s);

// The record written as the last student (record j + 1, where the end
// marker stood) with its change mark set, a fresh end marker after it, in
// one write together; j goes up by one.
void AppendAfterLastStudent(ProgramState& s, StudentRecord record, char changeMark);

// CheckSafeNet: StudentName (a stored name, or an ID without a blank) was
// not found. A student listed in exceptions.tmp is offered back from the
// back-up sets (silently passed over during a "dataCheck": CurrentRecordNo
// 0); otherwise a match in safeNet.bkp is appended with mark "R", logged,
// and made current through the lookup.
void CheckSafeNet(ProgramState& s);

// RecoverLostRecords: every student of safeNet.bkp (names of three words
// or more excepted) is looked up silently, restored when missing, and its
// change mark settled to "W". Ends with CurrentRecordNo 0; outside
// shut-down ("shut down" in School) the file is put in order at the end.
void RecoverLostRecords(ProgramState& s);

}  // namespace kvt
