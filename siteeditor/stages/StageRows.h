#pragma once
// The seven consequence stages as the Consequences page holds them: title,
// slip text and the Active, Credit, Same, Auto and Once Only boxes of each
// row; read from the settings, moved by Insert and Delete (every box with
// its row), and written as section 3 and the kvt.dat mask lines.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "data/KvtSettings.h"
#include "data/SiteTables.h"

namespace kvt {

inline constexpr int kStageRowCount = 7;
inline constexpr int kStageTextCut = 35;  // what the reader keeps of each part
inline constexpr std::size_t kActiveLine = 19, kAutoReportLine = 21, kCreditLine = 25;
inline constexpr const char* kDoOnceFile = "DoOnce.dat";

struct StageRow {
  std::string title, slip;
  bool active = false, credit = false, same = false, autoReport = false, once = false;
  bool operator==(const StageRow&) const = default;
};
using StageTable = std::array<StageRow, kStageRowCount>;

StageTable StagesFromSettings(const SiteTables& site, const KvtSettings& kvt, const std::string& onceDigits);

// "free" and one line a stage with a title: the title alone when Same is
// checked, else the title, ":" and the slip text, each cut as the reader cuts.
std::vector<std::string> StageSectionLines(const StageTable& t);

// The digits of the rows with a title whose box is checked, ascending.
std::string StageDigits(const StageTable& t, bool StageRow::*box);
// kvt.dat lines 19, 21 and 25: the digits, or the word for none.
std::string ActiveStagesLine(const StageTable& t);
std::string AutoReportLine(const StageTable& t);
std::string CreditLine(const StageTable& t);

// The row removed, the rows below moved up, the seventh emptied.
void DeleteStage(StageTable& t, int row);
// An empty active row in place of `row`, the rows from it moved down;
// false, nothing moved, while the seventh row holds a stage.
bool InsertStage(StageTable& t, int row);

// The rows with a title moved up over the empty ones, as the reader will
// number them: what is saved is numbered from this.
StageTable CompactedStages(const StageTable& t);

// Why a title cannot be stored as typed: a ":" would split it into title
// and slip text when read back, and a first character the reader takes for
// a comment would lose the stage.
std::optional<std::string> StageTitleRefusal(const std::string& title);

}  // namespace kvt
