/*
 * Counts students by code and level, then turns the counts into sorted, marked shares. The codes
 * come from EthnicCodesOf or GroupCodesOf, CountEthnicTable scans the students once for them, and
 * ViewEthnicTable can then build either view from the same counts without another scan. Block 0 is
 * the whole school and blocks 1 to 4 the levels. Shares are whole hundredths of a percent
 * throughout, so comparisons are exact.
 */
#include "analysis/ethnic/EthnicTable.h"

#include <algorithm>
#include <cstdlib>

#include "analysis/ReportScan.h"
#include "core/services/Text.h"
#include "core/standing/Level.h"
#include "data/StudentRecord.h"
#include "platform/text/ByteText.h"
#include "state/ProgramState.h"

namespace kvt {
namespace {

constexpr long kMarkedPoints = 500, kRedPoints = 1000;  // hundredths

std::vector<std::string> SortedDistinct(std::vector<std::string> codes) {
  std::stable_sort(codes.begin(), codes.end(), [](const std::string& a, const std::string& b) { return AsciiFoldedLess(a, b); });
  codes.erase(std::unique(codes.begin(), codes.end()), codes.end());
  return codes;
}

// The student's level block 1 to 4 from his level digit; 0 for none.
std::size_t LevelBlockOf(const LevelStanding& standing) {
  const std::string& digit = standing.levelDigit;
  // Digit '4' gives block 1 and '1' gives block 4; other characters fall outside the range and
  // give 0.
  const int level = digit.empty() ? 0 : '5' - digit[0];
  return level >= 1 && level <= 4 ? static_cast<std::size_t>(level) : 0;
}

void Mark(EthnicRow& row, long against) {
  // A share of 3000 against 2400 differs by 600, so it gets "+" and purple. Exactly 500 gets no
  // mark, and exactly 1000 is still purple.
  const long d = row.share - against;
  const std::string code = CodeOfLabel(row.label);
  row.label = d > kMarkedPoints ? "+" + code : d < -kMarkedPoints ? "-" + code : code;
  const long off = std::labs(d);
  row.colour = off > kRedPoints ? RowColour::Red : off > kMarkedPoints ? RowColour::Purple : RowColour::Black;
}

std::size_t PlaceIn(const EthnicBlock& block, const std::string& code) {
  for (std::size_t k = 0; k < block.rows.size(); ++k)
    if (block.rows[k].label == code) return k;
  return block.rows.size();
}

}  // namespace

std::vector<std::string> EthnicCodesOf(ProgramState& s, const char* waitLine) {
  std::vector<std::string> codes;
  ScanReportStudents(s, waitLine, [&](std::uint32_t, const StudentRecord& r) {
    codes.push_back(r.EthnicCode());
    return true;
  });
  return SortedDistinct(std::move(codes));
}

std::vector<std::string> GroupCodesOf(const std::vector<std::string>& flagFileLines) {
  std::vector<std::string> codes;
  // The first line is not read as a group.
  for (std::size_t i = 1; i < flagFileLines.size(); ++i) {
    const std::string& line = flagFileLines[i];
    // Students flagged W or O are left out of the count, so these two get no row.
    if (line.empty() || line[0] == '?' || line[0] == 'W' || line[0] == 'O') continue;
    codes.emplace_back(1, line[0]);
  }
  return SortedDistinct(std::move(codes));
}

EthnicCount CountEthnicTable(ProgramState& s, EthnicMode mode, const std::vector<std::string>& codes,
                             const char* waitLine) {
  EthnicCount c;
  c.codes = codes;
  for (auto& block : c.counts) block.assign(codes.size(), 0);
  const auto count = [&](std::size_t code, std::size_t level) {
    ++c.counts[0][code];
    ++c.totals[0];
    // A student without a level counts for the school only, so the four level totals can add up to
    // less than the school's.
    if (level == 0) return;
    ++c.counts[level][code];
    ++c.totals[level];
  };
  ScanReportStudents(s, waitLine, [&](std::uint32_t n, const StudentRecord& r) {
    const std::string flags = r.FlagRegister();
    if (HoldsChar(flags, 'W') || HoldsChar(flags, 'O')) return true;
    // The standing is refreshed and stored; the record screen keeps its student.
    StudentOnFile student{n, r};
    const std::size_t level = LevelBlockOf(RefreshLevelOf(s, student));
    for (std::size_t i = 0; i < codes.size(); ++i) {
      // Outside Ethnic mode a student counts once for each code among his flags, in the totals
      // too: two matching flags add 2 to totals[0].
      const bool holds = mode == EthnicMode::Ethnic ? r.EthnicCode() == codes[i] : HoldsChar(flags, codes[i][0]);
      if (holds) count(i, level);
    }
    return true;
  });
  return c;
}

// Rounds to the nearest hundredth in whole numbers: 2 of 3 gives (40000 + 3) / 6 = 6667. An empty
// group gives 0 instead of a division by zero.
long ShareOf(long count, long of) { return of == 0 ? 0 : (20000 * count + of) / (2 * of); }

std::string ShareText(long hundredths) {
  // 3305 has "5" as its remainder, which needs a zero in front to read "33.05%".
  const std::string cents = std::to_string(hundredths % 100);
  return std::to_string(hundredths / 100) + "." + std::string(2 - std::min<std::size_t>(2, cents.size()), '0') + cents + "%";
}

std::string CodeOfLabel(const std::string& label) {
  return !label.empty() && (label[0] == '+' || label[0] == '-') ? label.substr(1) : label;
}

EthnicTableView ViewEthnicTable(const EthnicCount& count, EthnicView view) {
  EthnicTableView t;
  const std::size_t n = count.codes.size();
  for (std::size_t b = 0; b < kEthnicBlocks; ++b) {
    EthnicBlock& block = t[b];
    block.total = count.totals[b];
    for (std::size_t i = 0; i < n; ++i)
      block.rows.push_back({count.codes[i], count.counts[b][i], ShareOf(count.counts[b][i], block.total), RowColour::Black});
    // Equal counts on a level follow the school's order, which is final by then because block 0 is
    // sorted first. Within block 0 ties keep the order of the codes.
    const auto schoolPlace = [&](const EthnicRow& row) { return b == 0 ? 0 : PlaceIn(t[0], row.label); };
    std::stable_sort(block.rows.begin(), block.rows.end(), [&](const EthnicRow& a, const EthnicRow& r) {
      if (a.count != r.count) return a.count > r.count;
      return schoolPlace(a) < schoolPlace(r);
    });
    if (b == 0) continue;
    block.totalShare = ShareOf(block.total, count.totals[0]);
    block.totalShareShown = true;
  }
  for (std::size_t b = 1; b < kEthnicBlocks; ++b) {
    EthnicBlock& block = t[b];
    for (EthnicRow& row : block.rows) {
      const EthnicRow& school = t[0].rows[PlaceIn(t[0], row.label)];
      if (view == EthnicView::LevelByCode) {
        // Here the share is the code's part of the level: 4 of 10 students is 40.00%, against
        // 20.00% in the school, so "+" and red.
        Mark(row, school.share);
      } else {
        // Here it is the part of the group that is on this level: 4 of its 20 students is 20.00%,
        // to be compared with the level's share of the whole school.
        row.share = ShareOf(row.count, school.count);
      }
    }
    if (view == EthnicView::LevelByCode) continue;
    std::stable_sort(block.rows.begin(), block.rows.end(),
                     [](const EthnicRow& a, const EthnicRow& r) { return a.share > r.share; });
    // Marking comes last, since PlaceIn finds only labels without a mark.
    for (EthnicRow& row : block.rows) Mark(row, block.totalShare);
  }
  return t;
}

}  // namespace kvt
