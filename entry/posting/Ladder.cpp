/*
 * Moves a student's consequence value, a byte whose bit 0 means owed and whose bits 1 to 7 are
 * stages, and keeps the level marks and flags in step with it. TickleStatus reads the value from
 * the record, moves it, fits it to the record's mask and stores it; AbsentYesterday reaches it
 * just for a "!" mark. StepChar turns the returned value into the character a history entry
 * carries.
 */
#include "entry/posting/Ladder.h"

#include "data/StudentRecord.h"
#include "core/services/Text.h"
#include "data/KvtSettings.h"

namespace kvt {
namespace {

constexpr int kOwedBit = 1;

// Adds bound + 1 for the largest bound that v reaches: 1 becomes 3, 3 becomes 7, 7 becomes 15.
// Zero reaches no bound and stays 0.
int StepOneStage(int v) {
  for (const int bound : {63, 31, 15, 7, 3, 1}) {
    if (v >= bound) return v + bound + 1;
  }
  return v;
}

// The newest minor entries are passed over; a non-progressive mark met
// before (or on) the newest infraction takes the owed bit back.
int LookBack(const StudentRecord& record, int v) {
  std::size_t slot = 1;
  while (slot <= kHistorySlots && record.HistorySlot(slot).Kind() == 'T') ++slot;
  for (; slot <= kHistorySlots; ++slot) {
    const HistoryEntry e = record.HistorySlot(slot);
    if (e.IsFree()) break;
    if (HoldsChar(e.Text(), '@') && (v & kOwedBit) != 0) v -= kOwedBit;
    if (e.Kind() == 'D') break;
  }
  return v;
}

void SetMark(StudentRecord& record, std::size_t place, char mark) {
  std::string marks = record.LevelMarks();
  marks[place] = mark;
  record.SetLevelMarks(marks);
}

void TakeBackCreditMark(StudentRecord& record) {
  std::string flags = record.FlagRegister();
  const std::size_t at = FindChar(flags, kSlipGivenMark);
  if (at == std::string::npos) return;
  flags[at] = '?';
  record.SetFlagRegister(flags);
}

}  // namespace

int TickleStatus(StudentRecord& record, LadderKind kind, const KvtSettings& settings) {
  int v = record.ConsequenceByte();
  // The stage byte is left alone; the 0 returned makes StepChar give "@", the mark LookBack
  // searches for.
  if (kind == LadderKind::NonProg) {
    SetMark(record, 0, '\\');
    TakeBackCreditMark(record);
    return 0;
  }
  if (kind != LadderKind::Bump && (v & kOwedBit) == 0) v += kOwedBit;
  if (kind == LadderKind::Absent) {
    v = LookBack(record, v);
  } else {
    v = StepOneStage(v);
  }
  const int mask = record.ConsequenceMask();
  // With mask 6, value 7 steps to 15, is over the mask and falls back to 7, so the top stage
  // repeats.
  if (v > mask) {
    SetMark(record, 1, '+');
    v = mask + 1;
  }
  int stages = v - 1;
  // A value of 0 or 1 holds no stage and is returned without being stored.
  if (stages < 1) return v;
  // Lifts every stage bit together until one is a stage of the mask (a
  // mask that starts above stage 1); stages never passes the mask's top bit.
  while ((stages & mask) == 0 && stages < 256) stages *= 2;
  v = stages + 1;
  record.SetConsequenceByte(static_cast<std::uint8_t>(v));
  if (HoldsChar(settings.SpecialRequest, 'h')) {
    record.SetOwedStages(static_cast<std::uint8_t>((record.OwedStages() & settings.CreditMask) | v));
  }
  TakeBackCreditMark(record);
  return v;
}

void AbsentYesterday(StudentRecord& record, const KvtSettings& settings) {
  std::string marks = record.LevelMarks();
  if (const std::size_t at = FindChar(marks, '!'); at != std::string::npos) {
    marks[at] = '\\';
    // Stored before the call, because TickleStatus reads the marks again to set its own.
    record.SetLevelMarks(marks);
    TickleStatus(record, LadderKind::NonProg, settings);
    return;
  }
  if (const std::size_t at = FindChar(marks, '/'); at != std::string::npos) {
    marks[at] = '\\';
    record.SetLevelMarks(marks);
  }
}

char StepChar(int ladderValue) {
  for (int stage = 7; stage >= 1; --stage) {
    if ((ladderValue & (1 << stage)) != 0) return static_cast<char>('0' + stage);
  }
  return '@';
}

}  // namespace kvt
