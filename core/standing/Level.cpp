#include "core/standing/Level.h"

#include <utility>

#include "core/records/RecordUpdate.h"
#include "core/records/StudentFile.h"
#include "core/standing/Standing.h"
#include "core/services/Text.h"
#include "platform/fs/FieldInput.h"
#include "state/ProgramState.h"

namespace kvt {
namespace {

constexpr char kLevelThreeMark = ']';
constexpr char kLevelFourMark = '[';
constexpr char kFirstMarkBar = '|';
constexpr char kFreePlace = '?';

bool Holds(std::string_view flags, char c) { return HoldsChar(flags, c); }

void ReplaceFirst(std::string& flags, char from, char to) {
  const std::size_t at = flags.find(from);
  if (at != std::string::npos) flags[at] = to;
}

}  // namespace

std::string SetThresholdFlags(std::string_view flagRegister, std::string_view q) {
  std::string f(flagRegister);
  if (q == "4" && !Holds(f, kLevelThreeMark) && !Holds(f, kLevelFourMark)) return std::string(q);
  if (q == "4" || q == "3") {
    ReplaceFirst(f, kLevelFourMark, kFreePlace);
    ReplaceFirst(f, kLevelThreeMark, kFreePlace);
    ReplaceFirst(f, '*', kFreePlace);
  } else if (q == "2") {
    if (Holds(f, kLevelThreeMark)) return std::string(q);
    ReplaceFirst(f, kLevelFourMark, kFreePlace);
    ReplaceFirst(f, kFreePlace, kLevelThreeMark);
    if (!Holds(f, kFirstMarkBar)) ReplaceFirst(f, kFreePlace, kFirstMarkBar);
  } else if (q == "1") {
    if (Holds(f, kLevelFourMark)) return std::string(q);
    const std::size_t freeBefore = f.find(kFreePlace);
    ReplaceFirst(f, '*', kFreePlace);
    ReplaceFirst(f, kLevelThreeMark, kFreePlace);
    if (freeBefore != std::string::npos) f[freeBefore] = kLevelFourMark;
    if (!Holds(f, kFirstMarkBar)) ReplaceFirst(f, kFreePlace, kFirstMarkBar);
  } else {
    return std::string(q);
  }
  return f == flagRegister ? std::string(q) : f;
}

bool ThresholdMarksOn(ProgramState& s) {
  if (s.core.ThresholdMarksForScan) return *s.core.ThresholdMarksForScan;
  return s.fs.FileExists(s.core.sharing.SharedFolder() + "ThresholdsOn");
}

ThresholdMarksScan::ThresholdMarksScan(ProgramState& s) : s_(s), outer_(s.core.ThresholdMarksForScan) {
  if (!outer_) s.core.ThresholdMarksForScan = ThresholdMarksOn(s);
}

ThresholdMarksScan::~ThresholdMarksScan() { s_.core.ThresholdMarksForScan = outer_; }

LevelStanding LevelOf(ProgramState& s, StudentRecord& r) {
  const SiteTables& site = s.core.site;
  LevelStanding standing;
  standing.demerits = static_cast<long>(Val(r.DemeritCount()));
  // "+" locks the student on level Four.
  if (Holds(FieldView(r.Bytes(), StudentField::FlagRegister), '+') && standing.demerits < site.LevelThreeMax + 1) {
    standing.demerits = site.LevelThreeMax + 1;
  }
  int level = 1;  // One
  if (standing.demerits > site.LevelOneMax) level = 2;
  if (standing.demerits > site.LevelTwoMax) level = 3;
  if (standing.demerits > site.LevelThreeMax) level = 4;
  standing.levelTitle.assign(level == 1 ? "  " : " ").append(site.LevelTitles[static_cast<std::size_t>(level)]);
  standing.levelDigit.assign(1, static_cast<char>('5' - level));

  if (ThresholdMarksOn(s)) {
    const std::string q = SetThresholdFlags(r.FlagRegister(), standing.levelDigit);
    if (q != standing.levelDigit) r.SetFlagRegister(q);
  }
  // Character 3 keeps the worst level reached until the slip list sets it.
  if (FieldView(r.Bytes(), StudentField::LevelMarks)[2] > standing.levelDigit[0]) {
    std::string marks = r.LevelMarks();
    marks[2] = standing.levelDigit[0];
    r.SetLevelMarks(marks);
  }
  return standing;
}

LevelStanding RefreshLevelOf(ProgramState& s, StudentOnFile& student) {
  StudentRecord& r = student.record;
  const std::string asRead = r.Bytes();
  const bool whole = UpdateStanding(s, r);
  const std::string afterStanding = r.Bytes();
  LevelStanding standing = LevelOf(s, r);
  const bool levelChanged = r.Bytes() != afterStanding;
  if ((whole || levelChanged) && r.Bytes() != asRead) WriteStudent(s, student);
  return standing;
}

void ComputeLevel(ProgramState& s) {
  CoreState& c = s.core;
  const std::string before = c.CurrentRecord.Bytes();
  LevelStanding standing = LevelOf(s, c.CurrentRecord);
  c.CurrentDemerits = standing.demerits;
  c.LevelDigit = std::move(standing.levelDigit);
  c.LevelTitleText = std::move(standing.levelTitle);
  if (c.CurrentRecord.Bytes() != before) WriteCurrentRecordWhenChanged(s);
}

}  // namespace kvt
