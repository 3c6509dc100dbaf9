#pragma once
// Bonus Bravo points for the listed students at or below a limit: who
// qualifies, the award (one entry at the head of each history, each
// student's record written once, a failure naming who got it and who did
// not) and the printed list in columns.

#include <optional>
#include <string>
#include <vector>

#include "analysis/RankList.h"

namespace kvt {

struct ProgramState;

inline constexpr const char* kBonusPointsMessage = "Please choose between 1 and 5 Bravo Points";
inline constexpr const char* kBonusDateMessage = "Please choose a correct date.";

// The message that refuses the points or the date; nothing when both hold.
std::optional<std::string> BonusInputFault(ProgramState& s, const std::string& points, const std::string& date);

// The lines of the view whose total is at or below limit, in name order.
std::vector<RankRow> BonusCandidates(const RankView& shown, long limit);
std::vector<RankRow> BonusCandidates(const std::vector<RankRow>& shown, long limit);
std::string BonusCountText(std::size_t count);
std::string BonusQuestion(std::size_t count, const std::string& points, const std::string& date);

// Said before an award on a station whose student file the Publisher's
// copy replaces; nothing where the file is the whole truth.
std::optional<std::string> LocalOnlyWarning(const ProgramState& s, const std::string& mainCaption);

struct BonusOutcome {
  std::vector<std::string> awarded, notAwarded;  // names, last name first
  std::string failure;                           // why the award stopped, "" when it did not
};
// Each student found by record number (checked against the ID, found again
// when the file was re-sorted), the entry written, the history put in date
// order. The program's current record and number are given back.
BonusOutcome AwardBonus(ProgramState& s, const std::vector<RankRow>& students, char points, const std::string& dayCode);
// What the user is told when the award is over.
std::string BonusOutcomeMessage(const BonusOutcome& outcome);

// "======= Awarding Bonus Bravo Points =======", the count line, then the
// names in columns of equal height, 2750 twips apart.
// False when it did not print (core/services/PrintJob.h).
bool PrintBonusList(ProgramState& s, const std::vector<std::string>& names, const std::string& points,
                    const std::string& date);

}  // namespace kvt
