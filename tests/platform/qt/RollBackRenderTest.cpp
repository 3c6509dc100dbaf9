// The roll-back and lost-record search windows in real windows on the
// sample school, left as pictures for a person to look at (qt-output/
// rollback.png from the repair panel, rollbacksoftware.png with "Roll Back
// Software" ticked, lostrecordsearch.png after a find in three sets).

#include <gtest/gtest.h>

#include "BackendTestSupport.h"
#include "SampleSchoolWindows.h"
#include "core/calendar/SchoolYear.h"
#include "core/records/WeekdaySets.h"
#include "core/services/PortCalls.h"
#include "maintenance/rollback/SoftwareRollBack.h"
#include "maintenance/windows/frmLostRecordSearch.h"
#include "maintenance/windows/frmRollBack.h"
#include "maintenance/windows/frmUtilities.h"
#include "platform/fs/TextFile.h"
#include "platform/text/ByteText.h"
#include "state/ProgramState.h"

namespace kvt::qt::testing {
namespace {

// Drives the roll-back window the way a user reaches it, through buttons on the repair panel,
// against backup files the tests write themselves. Each test puts its files in place before
// FromThePanel opens the window, so the choices checked come from those files. Events are run
// after each click, because the next step needs the window or control that the click brings up.
// The base class supplies the started program and removes its folder afterwards.
class RollBackRender : public SampleSchoolWindows {
 protected:
  RollBackRender() : SampleSchoolWindows("rollback") {}
  // Every set gets the same student file, so a student found in one is found in all three. The
  // sets differ only in name and date.
  void WriteSets() {
    ProgramState& s = *state;
    const std::string students = ReadAll(s.fs, "maindata.dat");
    const std::vector<std::string> sets = WeekdaySetNames();
    for (int day : {1, 3, 5}) {
      const std::string& set = sets[static_cast<std::size_t>(day)];
      WriteAll(s.fs, set + kSetStudentFile, students);
      // The day picks both the suffix and the date: 1 gives ".CB" with 9/6/2021, 3 gives ".CD"
      // with 9/8/2021 and 5 gives ".CF" with 9/10/2021. The cast matters because 'A' + day is an
      // int.
      WriteLines(s.fs, set + "." + "C" + static_cast<char>('A' + day), {"9/" + std::to_string(5 + day) + "/2021", "08:00 AM"});
    }
  }
  frmRollBack& FromThePanel() {
    ProgramState& s = *state;
    OpenWindow(s, s.ports.maintenance.showUtilities);
    RunEventsFor(20);
    frmUtilities& u = s.forms->Get<frmUtilities>();
    Click(host, u.cmdDR);
    RunEventsFor(20);
    Click(host, u.Command3);
    RunEventsFor(20);
    return s.forms->Get<frmRollBack>();
  }
};

TEST_F(RollBackRender, TheRepairPanelOpensTheSetsAndTheSearchShowsItsFinds) {
  WriteSets();
  frmRollBack& w = FromThePanel();
  ASSERT_TRUE(ProbeWindow(host, w).visible);
  EXPECT_EQ(ProbeWindow(host, w).title, "Dr. KVT - Data Roll Back ");
  EXPECT_TRUE(Probe(host, w.optRollBack(2)).visible);
  // Three sets fill choices 0 to 2, so choice 3 has to stay hidden.
  EXPECT_FALSE(Probe(host, w.optRollBack(3)).visible);
  // The button offers the latest of the three dates, written for day 5, without a choice being
  // clicked.
  EXPECT_EQ(w.cmdRollBack.Caption(), "Roll Back to: Friday 9/10/2021  08:00 AM");
  Picture(w, "rollback.png");

  Click(host, w.cmdSearch);
  RunEventsFor(20);
  ProgramState& s = *state;
  frmLostRecordSearch& search = s.forms->Get<frmLostRecordSearch>();
  ASSERT_TRUE(ProbeWindow(host, search).visible);
  // The ID comes from the live file the sets were copied from, so it must turn up once in each
  // set: finds 0 to 2 show and 3 does not.
  const std::string id = Trim(StudentRecord(s.core.studentFile.Read(2)).StudentID());
  search.SearchID.SetText(id);
  Click(host, search.cmdSearchOK);
  RunEventsFor(20);
  EXPECT_TRUE(Probe(host, search.FoundRecord(2)).visible);
  EXPECT_FALSE(Probe(host, search.FoundRecord(3)).visible);
  Picture(search, "lostrecordsearch.png");
  Click(host, search.cmdSearchCancel);
  RunEventsFor(20);
  Click(host, w.cmdCancel);
  RunEventsFor(20);
}

TEST_F(RollBackRender, RollBackSoftwareListsTheCopiesWithTheRunningOneGray) {
  ProgramState& s = *state;
  // The word "copy" is only filler. The date expected on the button is one of those put in the
  // file names.
  for (const char* version : {"06-01-21", "07-15-21", "08-09-21"})
    WriteAll(s.fs, s.BasePath() + CopyFileName(YearFolderName(s), version), "copy");
  frmRollBack& w = FromThePanel();
  Click(host, w.chkRollBackSoftware, 1, 8, 8);  // on its box, as a user clicks it
  RunEventsFor(20);
  EXPECT_EQ(ProbeWindow(host, w).title, "Dr. KVT - Roll Back Software Version");
  EXPECT_TRUE(Probe(host, w.optSoftware(5)).visible);
  EXPECT_FALSE(Probe(host, w.optSoftware(2)).visible);
  // 08-09-21 is the newest copy, yet the one before it is offered. The graying itself is left to
  // the picture.
  EXPECT_EQ(w.cmdRollBack.Caption(), "Roll Back to: KVT Version Dated: 07-15-21");
  Picture(w, "rollbacksoftware.png");
  Click(host, w.cmdCancel);
  RunEventsFor(20);
}

}  // namespace
}  // namespace kvt::qt::testing
