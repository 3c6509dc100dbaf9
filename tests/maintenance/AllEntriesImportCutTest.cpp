// An import of all entries with a moved start date, cut at every fault
// point (failing there, or the process ending there), then the start's
// opening and its recovery step: every history, note, time-and-location
// line and the start date are all as before the change or all as after.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/records/RecordsTogether.h"
#include "core/services/PortCalls.h"
#include "maintenance/allentries/ImportFinish.h"
#include "maintenance/allentries/StartDateChange.h"
#include "tests/maintenance/AllEntriesSchool.h"
#include "tests/support/FaultRun.h"
#include "tests/support/SweepPart.h"

namespace kvt::test {
namespace {

using namespace kvt::maintenance;

struct CutImportState {
  std::vector<std::string> first, second, notes, tnl, startDate;
  bool operator==(const CutImportState&) const = default;
};

CutImportState ImportPicture(AllEntriesSchool& school) {
  CutImportState p;
  p.first = school.Entries(1);
  p.second = school.Entries(2);
  for (const std::string& name : school.s().fs.List("NotesKVT21\\1001\\*.*")) p.notes.push_back(name);
  for (const std::string& name : school.s().fs.List("NotesKVT21\\1002\\*.*")) p.notes.push_back(name);
  p.tnl = school.t.Lines(kTnLFile);
  p.startDate = school.t.Lines("NZ.dat");
  p.startDate.push_back(school.s().core.StartUpDate);
  return p;
}

// As the start does it: the data files opened, then the recovery step.
void StartAgain(AllEntriesSchool& school) {
  school.s().core.studentFile.Close();
  school.s().core.extendFile.Close();
  school.s().core.StartUpDate = school.t.Lines("NZ.dat").front();
  OpenFiles(school.s());
  RunStep(school.s(), school.s().ports.maintenance.recoverCutImport);
}

void ChangeAndImport(AllEntriesSchool& school) {
  ChangeStartDate(school.s(), "8/5/2021");
  school.Import();
}

// Each kind of cut and each part of its points (SweepPart) is a test of its
// own, so the pieces of the sweep run in separate shards.
void SweepCuts(Cut cut, const SweepPart& part) {
  CutImportState before, after;
  {
    AllEntriesSchool school;
    before = ImportPicture(school);
    ChangeAndImport(school);
    StartAgain(school);
    after = ImportPicture(school);
  }
  ASSERT_EQ(after.first, Later(kFirstHistory, 3));
  ASSERT_NE(before.notes, after.notes);
  for (std::uint64_t n = part.First();; n += part.Step()) {
    SCOPED_TRACE(CutText(cut, n));
    AllEntriesSchool school;
    const bool reached = CutAt(cut, n, [&] { ChangeAndImport(school); });
    EndReason([&] { StartAgain(school); });
    const CutImportState now = ImportPicture(school);
    EXPECT_TRUE(now == before || now == after) << testing::PrintToString(now.first) << " "
                                                << testing::PrintToString(now.notes) << " "
                                                << testing::PrintToString(now.tnl) << " "
                                                << testing::PrintToString(now.startDate);
    for (const char* gone : {"NZ.old", kImportMarker, kRecordsJournal})
      EXPECT_FALSE(school.t.Exists(gone)) << gone;
    if (!reached) break;
    ASSERT_LT(n, 400u);
  }
}

class AllEntriesImportCut : public ::testing::TestWithParam<SweepPart> {};

TEST_P(AllEntriesImportCut, EverythingOldOrEverythingNewAfterAFailureAndTheNextStart) {
  SweepCuts(Cut::Fails, GetParam());
}

TEST_P(AllEntriesImportCut, EverythingOldOrEverythingNewAfterTheProcessEndsAndTheNextStart) {
  SweepCuts(Cut::Ends, GetParam());
}

INSTANTIATE_TEST_SUITE_P(Sweep, AllEntriesImportCut, SweepParts(3), SweepPartName);

}  // namespace
}  // namespace kvt::test
