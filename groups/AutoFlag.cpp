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
  const int age = DayNumber(todayCode) - DayNumber(newest);
  return reversed ? age >= days : age <= days;
}

FlagAddEnd AddFlagToCurrent(ProgramState& s, char flag) {
  StudentRecord& r = s.core.CurrentRecord;
  std::string flags = RTrim(r.FlagRegister());
  if (HoldsChar(flags, flag)) return FlagAddEnd::AlreadyHeld;
  flags.resize(6, '?');
  const std::size_t free = flags.find('?');
  if (free == std::string::npos) return FlagAddEnd::RegisterFull;
  flags[free] = flag;
  r.SetFlagRegister(flags);
  WriteCurrentRecord(s);
  return FlagAddEnd::Added;
}

std::string FullRegisterText(const std::string& storedName) {
  return "The flag register for " + RTrim(storedName) + " is full. This flag could not be added.";
}

}  // namespace kvt
