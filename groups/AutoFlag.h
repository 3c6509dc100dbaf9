#pragma once
// Automatic flagging of a listed group: the decision of the smart mode
// and the one write of a flag into one register. The flags stay on this
// station: no request is posted.

#include <string>

#include "data/StudentOnFile.h"

namespace kvt {

struct ProgramState;

// Smart Flagging: the newest entry's day (characters 7 and 8 of the
// history, "//" for none) against today; days is the count shown. Not
// reversed, a member qualifies when it has an entry no more than days old;
// reversed, when it has none younger than days (an empty history too).
bool SmartFlagQualifies(const std::string& history, const std::string& todayCode, int days, bool reversed);

enum class FlagAddEnd { Added, AlreadyHeld, RegisterFull };
// AddTheFlag on a student of the file: the flag into the first "?" (the
// register padded with "?" to six places) and the record written; student
// takes what was written.
FlagAddEnd AddFlagTo(ProgramState& s, StudentOnFile& student, char flag);
// The same on the student in the record buffer.
FlagAddEnd AddFlagToCurrent(ProgramState& s, char flag);

// "The flag register for <name> is full. This flag could not be added."
std::string FullRegisterText(const std::string& storedName);

}  // namespace kvt
