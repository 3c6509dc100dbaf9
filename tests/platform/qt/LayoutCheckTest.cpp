// Nothing in any window is cut off as the Qt backend draws it: every
// registered window as designed, and the day's windows loaded with the
// sample school's data, are walked for controls outside their container
// and captions wider than their control.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "BackendTestSupport.h"
#include "SampleSchoolWindows.h"
#include "core/lookup/NameForms.h"
#include "core/records/StudentFile.h"
#include "entry/admin/windows/frmDirectAssign.h"
#include "platform/qt/LayoutProbe.h"
#include "entry/tnl/frmEditLocations.h"
#include "entry/windows/frmInfractions.h"
#include "entry/windows/frmWrongTeach.h"
#include "startup/firstlaunch/frmLastYearGone.h"
#include "startup/firstlaunch/frmNewYear.h"
#include "startup/firstlaunch/frmWorkingDirectoryFixed.h"
#include "core/windows/frmMultiDir.h"
#include "startup/problemreport/frmSendReport.h"
#include "startup/setupwizard/frmSetUpWizard.h"
#include "recordscreen/Video.h"
#include "recordscreen/windows/frmVideo.h"
#include "state/ProgramState.h"

namespace kvt::qt::testing {
namespace {

// Controls whose place or size their window's description gives and that
// reach past their container there too, each with why it stays.
const std::map<std::string, std::string>& KnownExceptions() {
  static const std::map<std::string, std::string> known = {
      {"frmTaskManager.Frame5", "the serve-date frame shows in the window widened to 11730 twips while dtbs.dat exists"},
      {"frmMultiDir.Target(0)", "the chooser lays its rows out at load, for the folders it lists"},
      {"frmMultiDir.Target(1)", "the same"},
      {"frmMultiDir.Target(2)", "the same"},
      {"frmMultiDir.Target(3)", "the same"},
      {"frmMultiDir.Target(4)", "the same"},
      {"frmMultiDir.Target(5)", "the same"},
  };
  return known;
}

bool Excepted(const std::string& problem) {
  for (const auto& [control, why] : KnownExceptions())
    if (problem.starts_with(control + ":")) return true;
  return false;
}

// Windows that register themselves only when first shown.
template <class... Window>
void RegisterShownOnDemand(ProgramState& s) {
  ((s.forms->Registered(Window::kName)
        ? void()
        : s.forms->Register<Window>([&s] { return std::make_unique<Window>(*s.host, s); })),
   ...);
}

class LayoutCheck : public SampleSchoolWindows {
 protected:
  LayoutCheck() : SampleSchoolWindows("layout-check") {}

  void Check(const ui::Form& form, std::vector<std::string>& found) {
    for (const std::string& problem : LayoutProblems(host, form))
      if (!Excepted(problem)) found.push_back(problem);
  }
};

TEST_F(LayoutCheck, NoWindowCutsOffItsControlsOrTheirCaptions) {
  ProgramState& s = *state;
  ReadCurrentRecord(s, 2);
  s.core.registers.StudentName = SwappedNameOrder(s.core.CurrentRecord.Name());
  Video(s);
  RunEventsFor(20);
  // The longest date the record screen gives its projection.
  auto& video = s.forms->Get<frmVideo>();
  video.DaysBack.SetText("Day Back on Level 1: 12/22/2021");
  video.DaysBack.SetVisible(true);
  s.entry.MinorEntryMode = 0;
  ShowInfractions(s);
  RunEventsFor(20);
  ConnectTimeAndLocationWindows(s);
  if (!s.forms->Registered(frmSendReport::kName))
    s.forms->Register<frmSendReport>([&s] { return std::make_unique<frmSendReport>(*s.host); });
  RegisterShownOnDemand<frmSetUpWizard, frmNewYear, frmLastYearGone, frmWorkingDirectoryFixed,
                        frmMultiDir, frmDirectAssign, frmWrongTeach>(s);
  std::vector<std::string> found;
  int windows = 0;
  for (const std::string& name : s.forms->Names()) {
    const ui::Form& form = s.forms->Get(name);
    Check(form, found);
    ++windows;
  }
  EXPECT_GT(windows, 35) << "every registered window, those shown on demand too";
  std::string all;
  for (const std::string& line : found) all += line + "\n";
  EXPECT_TRUE(found.empty()) << found.size() << " cut off:\n" << all;
}

}  // namespace
}  // namespace kvt::qt::testing
