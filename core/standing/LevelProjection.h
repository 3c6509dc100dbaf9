#pragma once
// The way back: the days on which a student is back on level One, Two and
// Three if nothing new is entered.

#include <optional>
#include <string>
#include <vector>

#include "platform/clock/Date.h"

namespace kvt {

struct ProgramState;
class StudentRecord;

// Each a date, or "n/a" when the projected count never lies above that
// level's maximum.
struct LevelDates {
  std::string levelOne, levelTwo, levelThree;
};
// The projection of record; nothing when its history begins with a restart
// marker or a free slot. Only the slots of History are read.
std::optional<LevelDates> ProjectLevelDates(ProgramState& s, const StudentRecord& record);
// Its levelOne.
std::optional<std::string> BackOnLevelOneDate(ProgramState& s, const StudentRecord& record);

// The same projections for a pass over many students: today and the
// year's first day are worked out once, at the first history that needs
// them, instead of once a student; so is each entry day's age and each
// date shown, the first time a student needs it.
class LevelProjector {
 public:
  explicit LevelProjector(ProgramState& s) : s_(s) {}
  std::optional<LevelDates> DatesOf(const StudentRecord& record) { return Project(record, false); }
  // Only the first date made: the other two are never read.
  std::optional<std::string> LevelOneDateOf(const StudentRecord& record);

 private:
  std::optional<LevelDates> Project(const StudentRecord& record, bool levelOneOnly);
  long AgeOfDay(int dayNumber);
  const std::string& ShortDateIn(long days);

  ProgramState& s_;
  std::optional<Date> today_, start_;
  std::vector<std::optional<long>> ageOfDay_;          // by day number
  std::vector<std::optional<std::string>> dateIn_;  // by days from today
};

// The projection of record set into BackOnLevelDate1 to 3, giving
// BackOnLevelDate1; a history without one leaves the three as they were,
// so a list shows there the date of the student projected before.
std::string KeptBackOnLevelOneDate(ProgramState& s, const StudentRecord& record);
// The same on CurrentRecord, giving nothing.
void ProjectLevelDates(ProgramState& s);
// KeptBackOnLevelOneDate of CurrentRecord.
std::string BackOnLevelOneDate(ProgramState& s);
// The same on the register: DateWork = BackOnLevelDate1.
void NextLevelDate(ProgramState& s);

}  // namespace kvt
