/*
 * Builds controls in two frames of the analysis window and connects their two View Data buttons.
 * Command5 leads through the date and grade checks to the admin report window, with the form
 * hidden meanwhile; Command7 opens the ethnicity window in a mode read from Frame7's caption,
 * which EthnicTabShown sets.
 */
#include "analysis/windows/AdminEthnicPanel.h"

#include "analysis/windows/PlacedControl.h"
#include "analysis/windows/frmEthnicity.h"
#include "core/services/UserTalk.h"
#include "platform/text/ByteText.h"
#include "platform/ui/Colors.h"

namespace kvt {
namespace {

constexpr const char* kEthnicLead = "Our schools include many ethnic groups. ";
constexpr const char* kGroupsLead =
    "Do you want to know if any particular group"
    " seems to get into trouble more or less often than the general population of your student body?"
    " The reports that you can generate here will help you answer that question.";

}  // namespace

// Frame7 must be built before the option buttons and Command7, which are placed in it; the member
// order in the class decides this.
AdminEthnicPanel::AdminEthnicPanel(ProgramState& s, ui::Form& form, ui::Frame& adminFrame, ui::Frame& ethnicFrame,
                                   AdminEthnicLinks links)
    : Command5(PlacedIn<ui::CommandButton>(adminFrame, "Command5", "View Data", 4920, 3600, 1335, 375)),
      Label8(PlacedIn<ui::Label>(ethnicFrame, "Label8", "", 480, 600, 2775, 2295)),
      Frame7(PlacedIn<ui::Frame>(ethnicFrame, "Frame7", "View report on Ethnicity and:", 360, 2880, 5655, 975)),
      optEthQX(PlacedIn<ui::OptionButton>(Frame7, "optEthQX", "Quorin Levels", 240, 300, 2175, 255)),
      optEthInfractions(
          PlacedIn<ui::OptionButton>(Frame7, "optEthInfractions", "Number of Infractions", 240, 600, 2175, 255)),
      Command7(PlacedIn<ui::CommandButton>(Frame7, "Command7", "View Data", 4080, 360, 1335, 375)),
      s_(s),
      form_(form),
      ethnicFrame_(ethnicFrame),
      links_(std::move(links)) {
  Label8.SetWordWrap(true);
  Label8.SetForeColor(0x0000FF);
  optEthQX.SetValue(true);
  optEthInfractions.SetEnabled(false);
  // Both handlers hold this, so the panel must outlive the buttons' use and stay at one address.
  Command5.OnClick = [this] { ViewAssignments(); };
  Command7.OnClick = [this] {
    // The caption doubles as the mode: "View report on Ethnicity and:" gives Ethnic and "View
    // based on:" gives Group, so rewording it can change what opens.
    const bool ethnic = Contains(AsciiUpper(Frame7.Caption()), "ETHNICITY");
    OpenEthnicity(s_, ethnic ? EthnicMode::Ethnic : EthnicMode::Group);
  };
}

void AdminEthnicPanel::EthnicTabShown(bool groups) {
  ethnicFrame_.SetCaption(groups ? "Disproportionality" : "Ethnicity and Disproportionality");
  Frame7.SetCaption(groups ? "View based on:" : "View report on Ethnicity and:");
  Label8.SetCaption(groups ? std::string(kGroupsLead) : std::string(kEthnicLead) + kGroupsLead);
}

void AdminEthnicPanel::ViewAssignments() {
  if (!links_.datesReady()) return;
  AdminReportRequest request = links_.request();
  if (request.options.grades.empty()) {
    Tell(s_, kNoGradeChecked, ui::MsgIcon::None, "Please Note:");
    return;
  }
  request.moveFrom = links_.setFrom;
  request.closed = [this] { form_.Show(); };
  // The form hides only if the report opened; the closed callback set above brings it back.
  if (OpenAdminReport(s_, std::move(request))) form_.Hide();
}

}  // namespace kvt
