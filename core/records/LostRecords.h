#pragma once
// Students lost from maindata.dat found again: a deleted one (noted in
// exceptions.tmp) in the weekday back-up sets on the user's request, a
// damaged-away one silently in the rescue copy safeNet.bkp.

#include <optional>
#include <string>

#include "data/StudentOnFile.h"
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

// A student brought back, and the name the search goes on with.
struct RescuedStudent {
  StudentOnFile student;
  std::string name;
};

// RescueStudent: the student wanted (a stored name, or an ID without a
// blank) was not found. One listed in exceptions.tmp is offered back from
// the back-up sets (passed over without a question when quiet); otherwise
// a match in safeNet.bkp is appended with mark "R" and logged. The record
// buffer is left as it was (an order pass keeps its student current).
std::optional<RescuedStudent> RescueStudent(ProgramState& s, const std::string& wanted, bool quiet);

// CheckSafeNet: RescueStudent in the register protocol: StudentName in
// (quiet during a "dataCheck" in WorkValue), the student brought back made
// current and StudentName its name; a listed student passed over quietly
// leaves CurrentRecordNo 0.
void CheckSafeNet(ProgramState& s);

// RecoverLostRecords: every student of safeNet.bkp (names of three words
// or more excepted) is looked up silently, restored when missing, and its
// change mark settled to "W". The record screen's student stays as it
// was; outside shut-down ("shut down" in School) the file is put in order
// at the end.
void RecoverLostRecords(ProgramState& s);

}  // namespace kvt
