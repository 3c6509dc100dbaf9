#pragma once
// "Ethnicity and Disproportionallity": the students of each ethnic code,
// or of each group flag, in the whole school and on each level, in five
// blocks side by side with the disproportion marks, in two views, with the
// table's printout and Ethnicity.CSV. Opening it refreshes and stores every
// counted student's standing; it counts once a loading.

#include <optional>
#include <string>
#include <vector>

#include "analysis/ethnic/EthnicTable.h"
#include "platform/ui/Ui.h"

namespace kvt {

struct ProgramState;

inline constexpr int kEthnicRowsPerBlock = 16;

class frmEthnicity : public ui::Form {
 public:
  static constexpr const char* kName = "frmEthnicity";

  frmEthnicity(ui::Host& host, ProgramState& s);

  ui::OptionButton& optByRace = Add<ui::OptionButton>("optByRace");
  ui::OptionButton& optByQX = Add<ui::OptionButton>("optByQX");
  ui::ListBox& ScrollingHelp = Add<ui::ListBox>("ScrollingHelp");
  ui::ControlArray<ui::Frame>& Frame1 = AddArray<ui::Frame>("Frame1");
  ui::CommandButton& Command1 = Add<ui::CommandButton>("Command1");
  ui::CommandButton& cmdPrintTable = Add<ui::CommandButton>("cmdPrintTable");

  // Row 16 b + r of the three label arrays: block b, row r.
  ui::Label& EthnicCodeAll(int i) const { return *codes_[static_cast<std::size_t>(i)]; }
  ui::Label& CountAll(int i) const { return *counts_[static_cast<std::size_t>(i)]; }
  ui::Label& PerCentAll(int i) const { return *shares_[static_cast<std::size_t>(i)]; }

  void Mode(EthnicMode mode) { mode_ = mode; }
  // The table as shown; nothing when nothing was counted.
  const std::optional<EthnicTableView>& Shown() const { return shown_; }

 private:
  void Lay();
  void Opened();
  std::optional<std::vector<std::string>> CodesToCount();
  void ShowView();
  void PrintTable();
  void Export();

  ProgramState& s_;
  EthnicMode mode_ = EthnicMode::Ethnic;
  std::vector<ui::Label*> codes_, counts_, shares_;
  std::optional<EthnicCount> count_;
  std::optional<EthnicTableView> shown_;
};

// The window counts when it loads; when it is already loaded nothing happens.
void OpenEthnicity(ProgramState& s, EthnicMode mode);

// The help lines under the options, with the school's level word.
std::vector<std::string> EthnicScreenHelp(const std::string& levelWord);

}  // namespace kvt
