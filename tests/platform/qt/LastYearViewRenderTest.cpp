// Last year's record on the record screen in real windows: the student's
// record of last year in its dark orange, the covered buttons and the
// button back. A picture is left in the build folder
// (qt-output/record-screen-last-year.png) for a person to look at.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "BackendTestSupport.h"
#include "GarciaMaria.h"
#include "core/calendar/DayCode.h"
#include "core/records/OpenFiles.h"
#include "core/records/StudentFile.h"
#include "platform/fs/RecordFile.h"
#include "platform/fs/TextFile.h"
#include "recordscreen/ConnectRecordScreen.h"
#include "recordscreen/Video.h"
#include "recordscreen/windows/frmVideo.h"
#include "state/ProgramState.h"
#include "tests/recordscreen/SmallSchoolSite.h"
#include "tests/support/TempFolder.h"

namespace kvt::qt::testing {
namespace {

namespace fs = std::filesystem;

// Writes two school years to a temporary folder, opens them, and uses one button to switch the
// record screen to last year's record and back. Both years hold the same student under id 1001,
// built here with the same phone, keys and mark, so only the history passed in tells the two
// records apart. The data files have to be written before OpenFiles, and the current record set
// before Video shows it.
StudentRecord GarciaMariaOfEitherYear(const std::string& id, const std::vector<std::string>& history) {
  StudentRecord r = GarciaMaria(id, history);
  r.SetPhone("(555) 010-0147");
  r.SetRollKey("ab");
  r.SetAdvisorKey("ab");
  r.SetChangeMark('W');
  return r;
}

// The file is the records' bytes laid end to end: the student comes first, as record 1, and a new
// record bearing kEndMarkerName closes it.
std::string WithEndMarker(const StudentRecord& r) {
  StudentRecord marker = NewStudentRecord();
  marker.SetName(std::string(kEndMarkerName));
  return r.Bytes() + marker.Bytes();
}

TEST(LastYearViewRender, LastYearsRecordOnTheScreen) {
  const fs::path root = kvt::test::MakeTempFolder("kvt-qt-last-year");
  TestHost t{"last-year"};
  QtHost& host = *t.host;
  {
    std::unique_ptr<ProgramState> state = EmptyDataFolderState(root);
    ProgramState& s = *state;
    // Bare file names resolve in the current folder, so this makes kvt21 the place where
    // "maindata.dat" lands; last year's files are written by full path.
    s.fs.ChDir("c:\\kvt\\kvt21");
    s.fs.MkDir("c:\\kvt\\kvt20");
    const auto day = [](int n) { return DayCodeOf(n); };
    WriteAll(s.fs, "maindata.dat", WithEndMarker(GarciaMariaOfEitherYear("1001", {"DabB1X" + day(30)})));
    WriteAll(s.fs, "c:\\kvt\\kvt20\\maindata.dat",
             WithEndMarker(GarciaMariaOfEitherYear("1001", {"DabD1X" + day(160), "TabT.-" + day(120), "DabA1X" + day(95),
                                                "Cab2.." + day(60), "DabC1X" + day(44), "TabL.-" + day(12)})));
    // The empty prefix writes into the current folder, kvt21, and the second into kvt20, so both
    // years get the same companion files.
    for (const char* folder : {"", "c:\\kvt\\kvt20\\"}) {
      WriteAll(s.fs, std::string(folder) + "extend.dat", ExtensionHeaderBytes(1));
      WriteLines(s.fs, std::string(folder) + "teacher.dat", {"absmit", "zzzzzz"});
    }
    s.recordScreen.ArchiveExists = true;
    TODAY(s);
    OpenFiles(s);
    kvt::test::UseSmallSchoolSite(s);
    s.AttachUi(host);
    ConnectRecordScreen(s);
    s.core.CurrentRecord = StudentRecord(s.core.studentFile.Read(1));
    s.core.CurrentRecordNo = 1;
    Video(s);
    RunEventsFor(20);
    frmVideo& w = s.forms->Get<frmVideo>();
    ASSERT_TRUE(Probe(host, w.cmdViewArchive).visible);
    EXPECT_EQ(Probe(host, w.cmdViewArchive).text, "Last Yr's Record");

    w.cmdViewArchive.UserClick();
    RunEventsFor(20);
    EXPECT_EQ(Probe(host, w.cmdViewArchive).text, "This Yr's Record");
    EXPECT_EQ(Probe(host, w.kidName).text, "Maria Garcia 2020");
    EXPECT_TRUE(Probe(host, w.Frame5).visible);
    EXPECT_FALSE(Probe(host, w.recordNum).visible);
    EXPECT_EQ(w.grdVideoExtra.Cell(6, 6), "Loitering");
    ASSERT_TRUE(SavedPicture(host, w, "record-screen-last-year.png", 5000));

    w.cmdViewArchive.UserClick();
    RunEventsFor(20);
    EXPECT_EQ(Probe(host, w.kidName).text, "Maria Garcia");
    EXPECT_FALSE(Probe(host, w.Frame5).visible);
    // Viewing last year must not leave the program in kvt20, or a bare "maindata.dat" would then
    // mean last year's file.
    EXPECT_EQ(s.fs.CurDir(), "c:\\kvt\\kvt21");
    ASSERT_TRUE(SavedPicture(host, w, "record-screen-this-year-again.png", 5000));
    // The windows go while the state and the host still exist; the state itself ends with this
    // block, before its folder is deleted.
    s.forms->DestroyAll();
  }
  // With an error code given, a failed removal does not throw and so cannot fail the test.
  std::error_code ec;
  fs::remove_all(root, ec);
}

}  // namespace
}  // namespace kvt::qt::testing
