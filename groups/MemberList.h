#pragma once
// Building a member list: the students of the group chosen in the groups
// window, one row of eleven columns each, found in one pass over the
// student file. The standing each eligible record gets recomputed (and
// the "<" of a data-analysis export taken out) is collected and committed
// once, so a failed build leaves every record old or new.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/standing/Level.h"
#include "data/StudentOnFile.h"
#include "groups/MemberRows.h"

namespace kvt {

struct ProgramState;

// The kinds of list, numbered as the window's ListKind.
enum class GroupKind {
  ExportList = 0,  // the students of Export.txt
  Flag = 1,
  Roll = 2,
  Advisor = 3,
  Ethnic = 4,
  Grade = 5,
  Status = 6,
  Level = 7,
  AllRolls = 8,
  AllAdvisors = 9,
  Assigned = 10,
  Sampled = 11,  // a threshold item, or the "Y" marks of a custom group
};

struct GroupChoice {
  GroupKind kind = GroupKind::Flag;
  std::string item{};                // the item chosen in the groups window
  int itemPosition = 0;              // Level: which level item
  std::vector<std::string> items{};  // AllRolls, AllAdvisors: the codes; Assigned: the items with their marks
  bool complement = false;           // "NOT - ": everyone not in the group and not withdrawn
  bool withdrawn = false;            // "Include Withdrawn Students"
  bool takeOutAnalysisMark = false;  // the data-analysis window is open
  // Sampled: a custom group's members by record number, sorted (the marks
  // of its sample are kept in memory, never in the records).
  std::optional<std::vector<std::uint32_t>> customMembers{};
};

struct MemberList {
  std::string caption;
  MemberRows rows;
  long demeritSum = 0;
  std::string rating;  // "Group rating: 08.00"; empty: the label keeps its text
};

// The window caption of the choice (without "NOT - ").
std::string MemberListCaption(const ProgramState& s, const GroupChoice& choice);

MemberList BuildMemberList(ProgramState& s, const GroupChoice& choice);

// The row of a record whose standing is up to date and whose level
// (LevelOf the record as it stands) is given, at this position (its
// demerits added to demeritSum); with takeOutAnalysisMark the first "<"
// of its register becomes "?" in r. Nothing is written: the record's owner writes what changed. The day
// back is the record's own projection ("n/a" for none); the program-wide
// back-on dates are left as they were.
MemberRow MemberRowOf(ProgramState& s, StudentRecord& r, const LevelStanding& level, std::size_t position,
                      long& demeritSum, bool takeOutAnalysisMark);
// The same with the whole history's demerits (CountDemerits of r) given:
// a pass that counted them while recomputing the standing walks once.
MemberRow MemberRowWith(ProgramState& s, StudentRecord& r, const LevelStanding& level, std::size_t position,
                        long& demeritSum, bool takeOutAnalysisMark, std::int16_t allDemerits);
// IsMember's row for a student of the file: its standing refreshed and
// the record written once when the row changed it (RefreshLevelOf's rule,
// then the analysis mark).
MemberRow AppendedMemberRow(ProgramState& s, StudentOnFile& student, std::size_t position, long& demeritSum,
                            bool takeOutAnalysisMark);

// "Group rating:" + 10 - sum / n as " 00.00"; empty for no members.
std::string GroupRatingText(long demeritSum, std::size_t members);

// Rows of the grid for n members: the heading row, the members, an empty
// row that ends the list; never fewer than 20.
int MemberGridRows(std::size_t members);

// Whether a register's record may be listed at all.
bool EligibleForList(std::string_view flagRegister, GroupKind kind, char flagLetter, bool withdrawn);

// The record screen's history slots (22 of 8 characters) read newest first:
// "one*" for a clean history, the All Star test of the level-0 list.
bool CleanHistorySinceRestart(std::string_view history, const std::string& minorCodes,
                              const std::string& minorDemerits);
bool AllStarHistory(std::string_view history, const std::string& minorCodes, const std::string& minorDemerits);

}  // namespace kvt
