#pragma once
// The level a student stands on, from the stored DemeritCount, and the
// threshold marks of FlagRegister that go with it.

#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

#include "data/StudentOnFile.h"

namespace kvt {

struct ProgramState;

// The register's six bytes as one number, its other two zero: a pass asks
// about several marks at once (WordHoldsByte), not byte by byte.
inline std::uint64_t FlagRegisterWord(const StudentRecord& r) {
  static_assert(StudentField::FlagRegister.width <= sizeof(std::uint64_t));
  std::uint64_t word = 0;
  std::memcpy(&word, r.Bytes().data() + StudentField::FlagRegister.offset, StudentField::FlagRegister.width);
  return word;
}

// The level a record stands on.
struct LevelStanding {
  long demerits = 0;       // DemeritCount, raised to level Four's least by "+"
  std::string levelDigit;  // "4" level One .. "1" level Four
  std::string levelTitle;  // the site's title, led by blanks as shown
};
// The level of the given record; its threshold marks and LevelMarks are
// changed as ComputeLevel changes them, and nothing is written.
LevelStanding LevelOf(ProgramState& s, StudentRecord& record);
// The same without its texts, for a pass that shows the level of many
// students: the level (1 One .. 4 Four) and its demerits, the record
// changed as LevelOf changes it.
struct LevelPlace {
  long demerits = 0;
  int level = 1;
};
LevelPlace LevelPlaceOf(ProgramState& s, StudentRecord& record);

// The standing brought up to date and then the level taken on one record,
// for a caller that writes the record once after both: the two changes
// stored together, or neither. A caller may read the record between them.
class StandingThenLevel {
 public:
  // The standing (UpdateStanding on the record; nothing written).
  StandingThenLevel(ProgramState& s, StudentRecord& record);
  // The level (LevelOf), once the caller has read what it needs.
  LevelStanding Level();
  // Whether the record is to be written: it differs from the record as
  // found, and the standing was whole or the level changed it (a damaged
  // chain leaves the standing's part unstored on its own).
  bool WriteDue() const;
  StandingThenLevel(const StandingThenLevel&) = delete;
  StandingThenLevel& operator=(const StandingThenLevel&) = delete;

 private:
  ProgramState& s_;
  StudentRecord& record_;
  const std::string asFound_;
  const bool whole_;
  bool levelChanged_ = false;
};

// What RefreshStanding and ComputeLevel do for the screen's student, done
// on a student of the file: a StandingThenLevel, the student written when
// it is due.
LevelStanding RefreshLevelOf(ProgramState& s, StudentOnFile& student);

// CurrentDemerits, LevelDigit and LevelTitleText, the screen's level.
void SetCurrentLevel(ProgramState& s, LevelStanding standing);

// Sets CurrentDemerits, LevelDigit and LevelTitleText; keeps the threshold
// marks while the marker ThresholdsOn exists and lowers LevelMarks
// character 3 to the level reached. Writes the record when it changed it
// and CurrentRecordNo is not 0. Callers run RefreshStanding first.
void ComputeLevel(ProgramState& s);

// q in: a LevelDigit; out: the new FlagRegister, or q unchanged when the
// marks stay as they are.
std::string SetThresholdFlags(std::string_view flagRegister, std::string_view q);

// Where the marker lives: the shared folder, else the data folder. Looks
// at the folder each time, except inside a ThresholdMarksScan.
bool ThresholdMarksOn(ProgramState& s);

// For a pass that computes the level of many students: the marker is
// looked at once, when the scan begins, instead of once per student (a
// name looked up without regard to case costs a folder listing when the
// marker is absent). Scans nest; the outer one's answer comes back.
class ThresholdMarksScan {
 public:
  explicit ThresholdMarksScan(ProgramState& s);
  ~ThresholdMarksScan();
  ThresholdMarksScan(const ThresholdMarksScan&) = delete;
  ThresholdMarksScan& operator=(const ThresholdMarksScan&) = delete;

 private:
  ProgramState& s_;
  std::optional<bool> outer_;
};

}  // namespace kvt
