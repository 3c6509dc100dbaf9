#pragma once
// The "View Data" buttons of the analysis window's administrative and
// ethnicity frames: the date and grade checks, then the direct assignments
// window (the analysis window hidden until it closes) or the ethnicity
// table in the mode the frame's caption chooses.

#include <functional>
#include <string>

#include "analysis/windows/frmAdminReport.h"
#include "platform/ui/Ui.h"

namespace kvt {

struct ProgramState;

struct AdminEthnicLinks {
  std::function<bool()> datesReady;          // asks about missing or reversed dates
  std::function<AdminReportRequest()> request;  // the grades, the window and its texts
  std::function<void(const std::string& from)> setFrom;
};

inline constexpr const char* kNoGradeChecked = "Please check one or more grade level boxes before printing report.";

class AdminEthnicPanel {
 public:
  AdminEthnicPanel(ProgramState& s, ui::Form& form, ui::Frame& adminFrame, ui::Frame& ethnicFrame,
                   AdminEthnicLinks links);

  ui::CommandButton& Command5;
  ui::Label& Label8;
  ui::Frame& Frame7;
  ui::OptionButton& optEthQX;
  ui::OptionButton& optEthInfractions;
  ui::CommandButton& Command7;

  // The ethnicity frame's texts for the tab shown ("Ethnic Rpts" or the
  // flagged groups).
  void EthnicTabShown(bool groups);

 private:
  void ViewAssignments();

  ProgramState& s_;
  ui::Form& form_;
  ui::Frame& ethnicFrame_;
  AdminEthnicLinks links_;
};

}  // namespace kvt
