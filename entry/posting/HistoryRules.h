#pragma once
// The rules the posting applies to one student's history and flags: the
// most severe code of a line, the room a new entry needs, the one entry of
// a day that carries the step, what lies below a new event, the counting
// of minor entries, and the marks of the FlagRegister.

#include <cstddef>
#include <string>
#include <string_view>

namespace kvt {

class StudentRecord;
struct ProgramState;

// The line's codes with the most severe one (the latest in codeList) moved
// to the first place by swapping; the walk ends at "." (and at "0" when
// zeroEnds). The other codes keep their places.
std::string SevereFirst(std::string codes, std::string_view codeList, bool zeroEnds);

// The digit at code's place in the demerit list; 0 when the code or its
// digit is missing.
int DemeritDigit(char code, std::string_view codeList, std::string_view demerits);

// Whether History must be extended before a posting: no free slot, or the
// first free slot is the last one.
bool PostingNeedsRoom(const StudentRecord& record);

// The same-day step: walks History from the head passing over minor and
// extra-minor entries and non-progressive ones ("@" in place 5 or 6); under
// the modification set a minor entry counts as an infraction. When the
// first entry met is an infraction of dayCode: a new entry with a step
// takes the day's step from it (its place 6 becomes "x"); a new entry
// without one ("@") does not carry the step. True when the new entry gets
// "x".
bool MarkSameDayStep(StudentRecord& record, std::string_view dayCode, char step, bool modSetActive);

// The day code of the first entry below the newest `eventEntries` entries
// (the new entry and the extra-code entries it brought), through the
// chain; empty when there is none.
std::string DayBelowEvent(ProgramState& s, const StudentRecord& record, std::size_t eventEntries);

// Minor entries ("T") from the head of the chain until the first entry
// older than windowDays before today.
int CountRecentMinors(ProgramState& s, const StudentRecord& record, long windowDays);

// c goes to the first free place ("?") of the register; false when none.
bool PutFlag(std::string& flags, char c);

// The tardy counter "1" ... "6", "*" one further, with "|" at the third
// tardy and "=" from the fifth on (each mark once).
void CountTardy(std::string& flags);

// With the option "c": "]" once the student is past the level-Two limit.
void FlagThresholdCrossed(ProgramState& s, StudentRecord& record);

// The history with its first entry removed, "////////" at the end and an
// "x" of the new first entry's place 6 made "X".
std::string WithoutFirstEntry(std::string_view history);

}  // namespace kvt
