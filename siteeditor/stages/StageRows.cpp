/*
 * Turns settings masks and texts into a table of rows, and turns that table back into section
 * lines and digit strings. Row index i stands for stage i + 1 throughout. The digits come from row
 * positions while the section lines pass over untitled rows, so a table has to go through
 * CompactedStages before it is written, or the two disagree.
 */
#include "siteeditor/stages/StageRows.h"

#include "core/settings/SettingsLine.h"
#include "platform/text/ByteText.h"

namespace kvt {
namespace {

std::string Cut(const std::string& text) { return text.substr(0, kStageTextCut); }

std::string DigitsOr(const std::string& digits, const char* none) { return digits.empty() ? none : digits; }

}  // namespace

// Bit n of each mask belongs to stage n and bit 0 is not read: a CreditMask of 10 (binary 1010)
// checks Credit for stages 1 and 3. An untitled row is not marked same, although its two empty
// texts would be equal.
StageTable StagesFromSettings(const SiteTables& site, const KvtSettings& kvt, const std::string& onceDigits) {
  StageTable t;
  for (int i = 0; i < kStageRowCount; ++i) {
    StageRow& r = t[static_cast<std::size_t>(i)];
    const int n = i + 1;
    r.title = site.ConsequenceTable[static_cast<std::size_t>(n)][0];
    r.slip = site.ConsequenceTable[static_cast<std::size_t>(n)][1];
    r.same = !r.title.empty() && r.slip == r.title;
    r.active = (kvt.DefaultConsequenceMask >> n) & 1;
    r.credit = (kvt.CreditMask >> n) & 1;
    r.autoReport = (kvt.AutoReportMask >> n) & 1;
    r.once = onceDigits.find(static_cast<char>('0' + n)) != std::string::npos;
  }
  return t;
}

std::vector<std::string> StageSectionLines(const StageTable& t) {
  std::vector<std::string> lines{"free"};
  for (const StageRow& r : t) {
    if (Trim(r.title).empty()) continue;
    lines.push_back(r.same ? Cut(r.title) : Cut(r.title) + ":" + Cut(r.slip));
  }
  return lines;
}

// Gaps are kept: checked rows 1 and 3 with an untitled row 2 give "13". A title of blanks counts
// as none.
std::string StageDigits(const StageTable& t, bool StageRow::*box) {
  std::string digits;
  for (int i = 0; i < kStageRowCount; ++i) {
    const StageRow& r = t[static_cast<std::size_t>(i)];
    if (!Trim(r.title).empty() && r.*box) digits += static_cast<char>('1' + i);
  }
  return digits;
}

std::string ActiveStagesLine(const StageTable& t) { return DigitsOr(StageDigits(t, &StageRow::active), "none"); }
std::string AutoReportLine(const StageTable& t) { return DigitsOr(StageDigits(t, &StageRow::autoReport), "no mask"); }
std::string CreditLine(const StageTable& t) { return DigitsOr(StageDigits(t, &StageRow::credit), "no mask"); }

void DeleteStage(StageTable& t, int row) {
  for (int r = row; r < kStageRowCount - 1; ++r) t[static_cast<std::size_t>(r)] = t[static_cast<std::size_t>(r + 1)];
  t[kStageRowCount - 1] = StageRow{};
}

bool InsertStage(StageTable& t, int row) {
  if (!Trim(t[kStageRowCount - 1].title).empty()) return false;
  // Copied from the bottom up, so that each row is read before it is overwritten.
  for (int r = kStageRowCount - 1; r > row; --r) t[static_cast<std::size_t>(r)] = t[static_cast<std::size_t>(r - 1)];
  t[static_cast<std::size_t>(row)] = StageRow{};
  t[static_cast<std::size_t>(row)].active = true;
  return true;
}

StageTable CompactedStages(const StageTable& t) {
  StageTable kept;
  std::size_t k = 0;
  for (const StageRow& r : t)
    if (!Trim(r.title).empty()) kept[k++] = r;
  return kept;
}

std::optional<std::string> StageTitleRefusal(const std::string& title) {
  if (title.find(':') != std::string::npos)
    return "A consequence title cannot hold a colon (:). It would split the title when the settings are read.";
  // Leading blanks are dropped before the test, so they cannot hide a comment character behind
  // them.
  const std::string trimmed = LTrim(title);
  if (!trimmed.empty() && IsPassedOverLine(trimmed))
    return "A consequence title cannot begin with \"#\", \"!\" or a double quote. The stage would be lost.";
  return std::nullopt;
}

}  // namespace kvt
