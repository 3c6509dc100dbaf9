/*
 * Decides whether the age of a student's newest history entry fits a limit, and puts a flag
 * character into a six-place register. PutFlag changes only the record it is handed; AddFlagTo
 * runs it on a copy and writes that to the file, and AddFlagToCurrent picks between this and the
 * bare record buffer.
 */
#include "groups/AutoFlag.h"

#include "core/calendar/DayCode.h"
#include "core/records/StudentFile.h"
#include "core/services/Text.h"
#include "platform/text/ByteText.h"
#include "state/ProgramState.h"

namespace kvt {

bool SmartFlagQualifies(const std::string& history, const std::string& todayCode, int days, bool reversed) {
  const std::string newest = history.size() >= 8 ? history.substr(6, 2) : "//";
  if (newest == "//") return reversed;
  // With days at 5, an age of 5 qualifies either way, 3 only when not reversed, and 8 only when
  // reversed.
  const int age = DayNumber(todayCode) - DayNumber(newest);
  return reversed ? age >= days : age <= days;
}

namespace {

FlagAddEnd PutFlag(StudentRecord& r, char flag) {
  std::string flags = RTrim(r.FlagRegister());
  if (HoldsChar(flags, flag)) return FlagAddEnd::AlreadyHeld;
  flags.resize(6, '?');
  const std::size_t free = flags.find('?');
  if (free == std::string::npos) return FlagAddEnd::RegisterFull;
  flags[free] = flag;
  r.SetFlagRegister(flags);
  return FlagAddEnd::Added;
}

}  // namespace

FlagAddEnd AddFlagTo(ProgramState& s, StudentOnFile& student, char flag) {
  StudentOnFile changed = student;
  const FlagAddEnd end = PutFlag(changed.record, flag);
  if (end != FlagAddEnd::Added) return end;
  WriteStudent(s, changed);
  // Assigned only after the write returns, so a write that throws leaves the caller's student as
  // it was.
  student = std::move(changed);
  return end;
}

FlagAddEnd AddFlagToCurrent(ProgramState& s, char flag) {
  StudentOnFile student = ShownStudent(s);
  // Record number 0 means no record to write: the flag goes into the buffer alone.
  if (student.recordNo == 0) return PutFlag(s.core.CurrentRecord, flag);
  const FlagAddEnd end = AddFlagTo(s, student, flag);
  s.core.CurrentRecord = student.record;
  return end;
}

std::string FullRegisterText(const std::string& storedName) {
  return "The flag register for " + RTrim(storedName) + " is full. This flag could not be added.";
}

}  // namespace kvt
