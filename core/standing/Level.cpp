/*
 * Turns a record's stored demerits into a level and keeps the marks in the record in step with it.
 * LevelPlaceOf does the work and may change the record in memory; LevelOf adds the texts, and the
 * callers above it decide about writing. They compare the record's bytes before and after, so an
 * unchanged record is not written. The demerits must be brought up to date before the level is
 * taken, which StandingThenLevel does in its constructor.
 */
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

// DemeritCount as Val reads it; its usual forms ("7 ", "12") without a
// string made on the way.
long StoredDemerits(const StudentRecord& r) {
  const std::string_view count = FieldView(r.Bytes(), StudentField::DemeritCount);
  const auto digit = [](char c) { return c >= '0' && c <= '9'; };
  // Other forms, such as a leading blank, go to Val below.
  if (count.size() == 2 && digit(count[0])) {
    if (digit(count[1])) return (count[0] - '0') * 10L + (count[1] - '0');
    if (count[1] == ' ') return count[0] - '0';
  }
  return static_cast<long>(Val(std::string(count)));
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
    // The mark already stands, so the register is left as it is; the same holds for level Four's
    // mark below.
    if (Holds(f, kLevelThreeMark)) return std::string(q);
    ReplaceFirst(f, kLevelFourMark, kFreePlace);
    ReplaceFirst(f, kFreePlace, kLevelThreeMark);
    if (!Holds(f, kFirstMarkBar)) ReplaceFirst(f, kFreePlace, kFirstMarkBar);
  } else if (q == "1") {
    if (Holds(f, kLevelFourMark)) return std::string(q);
    // Looked up before the level Three mark is released, so the new mark goes to a place that was
    // free already, not to the one just given up.
    const std::size_t freeBefore = f.find(kFreePlace);
    ReplaceFirst(f, '*', kFreePlace);
    ReplaceFirst(f, kLevelThreeMark, kFreePlace);
    if (freeBefore != std::string::npos) f[freeBefore] = kLevelFourMark;
    if (!Holds(f, kFirstMarkBar)) ReplaceFirst(f, kFreePlace, kFirstMarkBar);
  } else {
    return std::string(q);
  }
  // An unchanged register is answered with q itself, which the caller tells apart by comparing
  // with the digit it passed.
  return f == flagRegister ? std::string(q) : f;
}

bool ThresholdMarksOn(ProgramState& s) {
  if (s.core.ThresholdMarksForScan) return *s.core.ThresholdMarksForScan;
  return s.fs.FileExists(s.core.sharing.SharedFolder() + "ThresholdsOn");
}

ThresholdMarksScan::ThresholdMarksScan(ProgramState& s) : s_(s), outer_(s.core.ThresholdMarksForScan) {
  // An inner scan finds an answer already there and does not look at the folder again.
  if (!outer_) s.core.ThresholdMarksForScan = ThresholdMarksOn(s);
}

// For the outermost scan this is the empty value, after which ThresholdMarksOn looks at the folder
// again.
ThresholdMarksScan::~ThresholdMarksScan() { s_.core.ThresholdMarksForScan = outer_; }

LevelPlace LevelPlaceOf(ProgramState& s, StudentRecord& r) {
  const SiteTables& site = s.core.site;
  LevelPlace place;
  place.demerits = StoredDemerits(r);
  const std::uint64_t flags = FlagRegisterWord(r);
  const bool locked = WordHoldsByte(flags, '+');
  const bool marked = WordHoldsByte(flags, kLevelThreeMark) || WordHoldsByte(flags, kLevelFourMark);
  // "+" locks the student on level Four.
  if (locked && place.demerits < site.LevelThreeMax + 1) place.demerits = site.LevelThreeMax + 1;
  // The limits rise, so the last test that holds decides. With limits 9, 19 and 29, 12 demerits
  // give level 2 and digit '3'; a locked record with 12 was raised to 30 and gives level 4.
  if (place.demerits > site.LevelOneMax) place.level = 2;
  if (place.demerits > site.LevelTwoMax) place.level = 3;
  if (place.demerits > site.LevelThreeMax) place.level = 4;
  const char digit = static_cast<char>('5' - place.level);

  // Level One's digit on a register without a level Three or Four mark
  // leaves it as it is: the register is not copied to ask.
  if ((digit != '4' || marked) && ThresholdMarksOn(s)) {
    const std::string q = SetThresholdFlags(r.FlagRegister(), std::string_view(&digit, 1));
    if (q != std::string_view(&digit, 1)) r.SetFlagRegister(q);
  }
  // Character 3 keeps the worst level reached until the slip list sets it.
  if (r.Bytes()[StudentField::LevelMarks.offset + 2] > digit) {
    // A lower digit is a worse level: '4' becomes '3' on level Two and stays '3' when the student
    // is back on level One.
    std::string marks = r.LevelMarks();
    marks[2] = digit;
    r.SetLevelMarks(marks);
  }
  return place;
}

LevelStanding LevelOf(ProgramState& s, StudentRecord& r) {
  const LevelPlace place = LevelPlaceOf(s, r);
  LevelStanding standing;
  standing.demerits = place.demerits;
  standing.levelTitle.assign(place.level == 1 ? "  " : " ")
      .append(s.core.site.LevelTitles[static_cast<std::size_t>(place.level)]);
  standing.levelDigit.assign(1, static_cast<char>('5' - place.level));
  return standing;
}

// The members are set in the order the class declares them: asFound_ must copy the bytes before
// UpdateStanding changes the record, or WriteDue would miss the standing's changes.
StandingThenLevel::StandingThenLevel(ProgramState& s, StudentRecord& record)
    : s_(s), record_(record), asFound_(record.Bytes()), whole_(UpdateStanding(s, record)) {}

LevelStanding StandingThenLevel::Level() {
  // Taken here and not in the constructor, so levelChanged_ tells the level's changes from the
  // standing's.
  const std::string afterStanding = record_.Bytes();
  LevelStanding standing = LevelOf(s_, record_);
  levelChanged_ = record_.Bytes() != afterStanding;
  return standing;
}

// Ask after Level, which sets levelChanged_. When the level changed the record, the standing's
// changes are written with it, even from a chain that was not whole.
bool StandingThenLevel::WriteDue() const { return (whole_ || levelChanged_) && record_.Bytes() != asFound_; }

LevelStanding RefreshLevelOf(ProgramState& s, StudentOnFile& student) {
  StandingThenLevel pass(s, student.record);
  LevelStanding standing = pass.Level();
  if (pass.WriteDue()) WriteStudent(s, student);
  return standing;
}

void SetCurrentLevel(ProgramState& s, LevelStanding standing) {
  CoreState& c = s.core;
  c.CurrentDemerits = standing.demerits;
  c.LevelDigit = std::move(standing.levelDigit);
  c.LevelTitleText = std::move(standing.levelTitle);
}

void ComputeLevel(ProgramState& s) {
  CoreState& c = s.core;
  // Only what LevelOf changes counts here; a change made to CurrentRecord before this call does
  // not cause a write by itself.
  const std::string before = c.CurrentRecord.Bytes();
  SetCurrentLevel(s, LevelOf(s, c.CurrentRecord));
  if (c.CurrentRecord.Bytes() != before) WriteCurrentRecordWhenChanged(s);
}

}  // namespace kvt
