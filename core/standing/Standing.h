#pragma once
// A student's standing, always recomputed from the history: the demerits
// inside the rolling window, the stage on the consequence ladder and the
// marks beside them. The forms without a record work on CurrentRecord.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/standing/DemeritValues.h"

namespace kvt {

struct ProgramState;
class StudentRecord;

// Recomputes DemeritCount, the stage bit of ConsequenceByte (the owes bit
// stays as found unless the history is empty), LevelMarks character 2 and
// RestartSince, and writes the record when CurrentRecordNo > 0. False when
// the chain holds a damaged link: the user is told and nothing is written.
bool UpdateStanding(ProgramState& s);
// The same on the given record, which is changed and not written: its
// owner writes it (RecordTransaction).
bool UpdateStanding(ProgramState& s, StudentRecord& record);
// What one UpdateStanding of a record tells a pass that goes on to show it.
struct StandingPass {
  bool whole = false;    // what UpdateStanding returns
  bool settled = false;  // a second UpdateStanding of the record as left would change nothing
  // CountDemerits of the record as left, when asked for and the chain was
  // sound up to the standing's end (past a restart the count walks on).
  std::optional<std::int16_t> allDemerits;
};
// UpdateStanding, the whole history's demerits counted in the same walk
// when countAll.
StandingPass UpdateStandingOnce(ProgramState& s, StudentRecord& record, bool countAll);
// Whether an entry is of a kind and code that fade: two look-ups, the
// kind's byte naming the codes (infraction or minor) its code is asked of.
class FadingTest {
 public:
  FadingTest(std::string_view fadingCodes, std::string_view fadingMinorCodes);
  bool Fades(char kind, char code) const {
    return (kinds_[static_cast<unsigned char>(kind)] & codes_[static_cast<unsigned char>(code)]) != 0;
  }

 private:
  std::array<std::uint8_t, 256> kinds_{}, codes_{};
};

// UpdateStandingOnce for a pass over many records: what every record's
// standing reads of the site (the fading codes, each code's weight) and
// of today is worked out once for the pass, the first time a record
// needs it, so nothing of the site may change while it lives.
class StandingRecompute {
 public:
  explicit StandingRecompute(ProgramState& s);
  StandingPass Update(StudentRecord& record, bool countAll);

 private:
  int Today();
  int ReferenceDay();
  bool FadeCut(StudentRecord& record);

  ProgramState& s_;
  const bool degreeTwoWeighsOne_;
  const FadingTest fading_;
  std::optional<int> today_, referenceDay_;
  std::optional<CodeWeights> weights_;  // made at the first whole history counted
};
// The entry point most callers use; the same as UpdateStanding.
bool RefreshStanding(ProgramState& s);

// What the walk of UpdateStanding finds, as values.
struct StandingValues {
  long demerits = 0;
  std::uint8_t stage = 0;  // the stage bits of ConsequenceByte, owes bit aside
  std::string marks = "..4";
  std::string restartSince;
};
// The standing of a copy of record as of day number dayNumber: nothing is
// written and the buffer is left alone, so a caller may ask about many
// days. Nothing when the chain holds a damaged link.
std::optional<StandingValues> StandingAsOf(ProgramState& s, const StudentRecord& record, int dayNumber);
// Today's day number (dj, set first when empty).
int TodayDayNumber(ProgramState& s);

// Cuts entries of fading codes older than FadingDays out of History (the
// extension records never fade). Does not write the record.
void FadeOldEntries(ProgramState& s);
void FadeEntries(ProgramState& s, StudentRecord& record);

// The highest stage 1 to 7 set in a ConsequenceByte, 0 when none.
int HighestConsequence(std::uint8_t consequenceByte);
int HighestConsequence(const StudentRecord& record);

// The demerits of the whole history, without window, restarts or
// forces; held at the largest 16-bit value. The first form counts
// CurrentRecord.
std::int16_t CountDemerits(ProgramState& s);
std::int16_t CountDemerits(ProgramState& s, const StudentRecord& record);

}  // namespace kvt
