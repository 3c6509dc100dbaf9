#pragma once
// The ethnicity and disproportionality table: the students of each ethnic
// code (or of each group flag) in the whole school and on each of the four
// levels, and the two views of it with their marks. A level row whose share
// differs from the school-wide share by more than 5 points is marked "+" or
// "-" and shown purple, by more than 10 red. Shares are kept in hundredths
// of a percent, as shown, so 5.00 points is never more than 5.

#include <array>
#include <cstddef>
#include <string>
#include <vector>

namespace kvt {

struct ProgramState;

enum class EthnicMode { Ethnic, Group };
enum class EthnicView { LevelByCode, CodeOnLevels };  // "Percentage of Quorin Level by Race", "... of Race on ..."
enum class RowColour { Black, Purple, Red, Blue };

inline constexpr std::size_t kEthnicBlocks = 5;  // the whole school, then levels One to Four
inline constexpr std::size_t kMostEthnicCodes = 14;

inline constexpr const char* kEthnicScanLine = "Scanning Ethnic Data";
inline constexpr const char* kGroupScanLine = "Scanning Group Data";

// The distinct ethnic codes of the students, in case-folded order.
std::vector<std::string> EthnicCodesOf(ProgramState& s, const char* waitLine = kEthnicScanLine);
// The group letters of flag.dat's lines: the first character of each line
// after the count line, but for empty lines and "?", "W" and "O"; in
// case-folded order.
std::vector<std::string> GroupCodesOf(const std::vector<std::string>& flagFileLines);

struct EthnicCount {
  std::vector<std::string> codes;
  // counts[b][i]: the students of code i in block b; totals[b] the block's.
  std::array<std::vector<long>, kEthnicBlocks> counts;
  std::array<long, kEthnicBlocks> totals{};
};

// One pass of the reports over the students (a deleted record passed
// over): every student not withdrawn ("W") or off track ("O") gets a fresh
// standing, stored, and counts on his level (a group student once a listed
// flag he holds). No record is current afterwards. A failed record write
// ends the count with FileError.
EthnicCount CountEthnicTable(ProgramState& s, EthnicMode mode, const std::vector<std::string>& codes,
                             const char* waitLine = kEthnicScanLine);

struct EthnicRow {
  std::string label;   // the code, with its mark
  long count = 0;
  long share = 0;      // hundredths of a percent
  RowColour colour = RowColour::Black;
};
struct EthnicBlock {
  std::vector<EthnicRow> rows;  // the code rows, in the order shown
  long total = 0;
  long totalShare = 0;  // a level's share of all counted students
  bool totalShareShown = false;
};
using EthnicTableView = std::array<EthnicBlock, kEthnicBlocks>;

// count / of as hundredths of a percent, rounded half up; 0 when of is 0.
long ShareOf(long count, long of);
// "12.34%".
std::string ShareText(long hundredths);
// A label's code without its leading "+" or "-".
std::string CodeOfLabel(const std::string& label);

// Every block from its largest count down; equal counts in the order of the
// whole-school block, which keeps the order of the codes for its own ties.
// The second view puts each level's rows in order of their share of the
// code's students, largest first, equal shares as the first view has them.
EthnicTableView ViewEthnicTable(const EthnicCount& count, EthnicView view);

}  // namespace kvt
