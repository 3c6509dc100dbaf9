#pragma once
// What a slip says, apart from where it goes on the page: the reasons
// walked from the history, the "more" line, the notice line, the standing
// line, and the band a slip takes.

#include <cstdint>
#include <string>
#include <vector>

namespace kvt {

struct ProgramState;
class StudentRecord;

inline constexpr int kReasonLines = 4;
inline constexpr int kNewestDaysOnSlip = 13;

struct SlipReason {
  bool freshStart = false;
  std::string date;         // month and day
  std::string staff;        // empty for a fresh start
  std::string kind;         // "Infraction +", "<MinorWord> -", ...
  std::string demerits;     // empty unless PrintDemerits is "yes"
  std::string description;
};

struct SlipReasons {
  std::vector<SlipReason> lines;  // at most four
  int more = 0;                   // progressive infractions beyond the four
};

// The newest entries of History that led to the slip (extension records
// are not read: a slip shows what is recent).
SlipReasons WalkSlipReasons(ProgramState& s, const StudentRecord& r);

// " " when there is nothing more.
std::string MoreReasonsText(int more);

struct SlipNotice {
  std::string text = " ";
  bool malformed = false;  // the message has no ":"
};
// SpecialMessage is "no" or stage letters, ":" and the text to print.
SlipNotice NoticeFromMessage(const std::string& specialMessage, char stageLetter);

// The serve-date reminder that replaces the notice when dtbs.dat is
// present: the stage is the highest owed (1 when nothing is owed).
int ReminderStageOf(std::uint8_t consequenceByte);
std::string ReminderNotice(const ProgramState& s, int stage);

struct StandingInputs {
  bool locked = false;       // "+" in FlagRegister
  bool printDemerits = false;
  bool pointsStanding = false;
  long demerits = 0;
  std::string principalTitle, levelWord, levelOneTitle, backOnDate;
  bool onLevelOne = false;  // the standing's level is One
};
// The last line of a detention or confirmation slip. A student on level
// One is told so, not given a day back; a student whose day back cannot be
// projected ("n/a", or none) gets the count alone.
std::string StandingLineText(const StandingInputs& in);

// The band (1 to 4) of the n-th slip of a page run.
int SlipBand(long slipCounter);

// The record number a queue line names (last four characters, a trailing
// "$" aside, less 1000); 0 or below when it names none.
long QueueLineRecord(const std::string& line);

// The fields of a confirmation line after its first "|".
struct ConfirmationFields {
  std::string name, date, infraction, staff;
};
ConfirmationFields ConfirmationFieldsOf(const std::string& line);

}  // namespace kvt
