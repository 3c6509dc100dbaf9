// The two report windows in real windows on the sample school, left as
// pictures (qt-output/report-options.png, group-reports.png) for a
// person to look at.

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "BackendTestSupport.h"
#include "SampleSchoolWindows.h"
#include "core/lookup/NameForms.h"
#include "core/records/StudentFile.h"
#include "printing/reports/windows/frmGroupReports.h"
#include "printing/reports/windows/frmReportOptions.h"
#include "state/ProgramState.h"
#include "tests/support/TempFolder.h"

namespace kvt::qt::testing {
namespace {

namespace fs = std::filesystem;

// Supplies the sample school under a folder name of its own.
class ReportWindowsRender : public SampleSchoolWindows {
 protected:
  ReportWindowsRender() : SampleSchoolWindows("report-windows") {}
};

TEST_F(ReportWindowsRender, ReportOptionsShowTheStudentAndTheirDates) {
  ProgramState& s = *state;
  ReadCurrentRecord(s, 2);
  // The window's label is checked against this register, so it is filled from the record just read
  // before the window opens.
  s.core.registers.StudentName = SwappedNameOrder(s.core.CurrentRecord.Name());
  // Taken before the report window opens, as that window may become the active one itself.
  const ui::Form* raisedFrom = host.ActiveForm();
  ASSERT_NE(raisedFrom, nullptr);
  ShowReportOptions(s, ShownStudent(s));
  RunEventsFor(20);
  frmReportOptions& w = s.forms->Loaded<frmReportOptions>();
  const WindowProbe window = ProbeWindow(host, w);
  ASSERT_TRUE(window.visible);
  // Its design gives it no place: it opens centred over the window that raised it.
  const WindowProbe over = ProbeWindow(host, *raisedFrom);
  // Centres are compared, not corners, because the two windows differ in size; the vertical check
  // allows more difference than the horizontal one.
  EXPECT_NEAR(window.x + window.width / 2, over.x + over.width / 2, 3);
  EXPECT_NEAR(window.y + window.height / 2, over.y + over.height / 2, 20);
  EXPECT_EQ(window.title, "Print Report Options");
  EXPECT_EQ(Probe(host, w.Label2).text, s.core.registers.StudentName);
  EXPECT_EQ(Probe(host, w.EndDate).text, s.core.dt);
  Picture(w, "report-options.png");
}

TEST_F(ReportWindowsRender, GroupReportsListTheMarkedMembers) {
  ProgramState& s = *state;
  std::vector<std::string> members;
  for (std::uint32_t n = 1; n <= 6; ++n) {
    ReadCurrentRecord(s, n);
    const std::string name = s.core.CurrentRecord.NameTrimmed();
    // The first blank splits the stored name, so "Doe John" becomes "Doe, John"; the name has to
    // contain a blank.
    members.push_back(name.substr(0, name.find(' ')) + ", " + name.substr(name.find(' ') + 1));
  }
  // Clears the record number after the loop, so the group window does not open with the sixth
  // student as the current one.
  s.core.CurrentRecordNo = 0;
  OpenGroupReports(s, "Members of Chess Club", 600, 600, members);
  RunEventsFor(20);
  frmGroupReports& w = s.forms->Loaded<frmGroupReports>();
  // The six members start out marked, and this click takes the mark off one, which is why the
  // counter must read 5 below.
  w.ListPrintJob.UserClickItem(2);
  w.help.UserClick();
  w.Command3.UserMouseMove(0, 0, 10, 10);
  RunEventsFor(20);
  const WindowProbe window = ProbeWindow(host, w);
  ASSERT_TRUE(window.visible);
  EXPECT_EQ(window.title, "KVT Print Group Reports - Members of Chess Club");
  EXPECT_EQ(w.counter.Caption(), "5");
  Picture(w, "group-reports.png");
}

}  // namespace
}  // namespace kvt::qt::testing
