// Video on the headless screen: the labels of a student, the history grid
// across extension records, the modes that change what is shown, and the
// last-year view that writes nothing.

#include <gtest/gtest.h>

#include <string>

#include "core/lookup/GradeText.h"
#include "recordscreen/Video.h"
#include "core/standing/PointsStanding.h"
#include "platform/fs/FaultPoints.h"
#include "platform/fs/FieldInput.h"
#include "core/records/VideoLabels.h"
#include "tests/recordscreen/RecordScreenFixture.h"

namespace kvt::test {
namespace {

class VideoTest : public RecordScreenFixture {
 protected:
  // A fresh screen for the record, as record 1 of the file.
  frmVideo& Show(const StudentRecord& r) {
    frmVideo& w = Screen();
    s().core.CurrentRecordNo = 0;
    w.Unload();
    Load(r);
    Video(s());
    return w;
  }
};

TEST_F(VideoTest, LabelsOfAStudent) {
  const StudentRecord r = RecordBuilder()
                              .Name("Doe John")
                              .StudentID("1001")
                              .Phone("555-0101")
                              .RollKey("ab")
                              .ChangeMark('X')
                              .ConsequenceMask(0xFE)
                              .History({Inf('B', 2)})
                              .Build();
  frmVideo& w = Show(r);
  EXPECT_TRUE(w.Visible());
  EXPECT_EQ(w.Caption(), "John Doe - Synthetic High School");
  EXPECT_EQ(w.kidName.Caption(), "John Doe");
  EXPECT_EQ(w.kidName.ForeColor(), ui::Rgb(255, 0, 0));
  EXPECT_EQ(w.StuNumber.Caption(), "1001      ");
  EXPECT_EQ(w.recordNum.Caption(), "Record Number:1");
  EXPECT_EQ(w.roll.Caption(), "smit");
  EXPECT_EQ(w.Advisor.Caption(), "!  !");
  EXPECT_EQ(w.Frame1.Caption(), s().core.dt);
  EXPECT_EQ(w.status.Caption(), "Warning");
  EXPECT_EQ(w.numDemerits.Caption(), "2 demerits");
  EXPECT_EQ(w.QuorinLevel.Caption(), "  Quorin Level One");
  EXPECT_FALSE(w.DaysBack.Visible());
  EXPECT_EQ(w.ethnic.Caption(), "");
  EXPECT_EQ(w.DataCollectedDate.Caption(), "Data Collected Since:08-08-21");
}

TEST_F(VideoTest, GradeStatusAndLockCases) {
  struct Case {
    char grade;
    std::string flags;
    bool usa;
    std::string gradeText, status, level;
  };
  const std::string fifth = GradeTextOf(s(), "5");
  const Case cases[] = {
      {'#', "??????", true, "grade level", "free", "  Quorin Level One"},
      {'Q', "??????", true, "Grade Unknown", "free", "  Quorin Level One"},
      {'5', "??????", true, fifth + " grade", "free", "  Quorin Level One"},
      {'5', "??????", false, fifth + " year", "free", "  Quorin Level One"},
      {'9', "W?????", true, "9th grade", "Withdrawn", "  Quorin Level One"},
      {'9', "O?????", true, "9th grade", "Off Track", "  Quorin Level One"},
      {'9', "WO????", true, "9th grade", "Off Track", "  Quorin Level One"},
      {'9', "+?????", true, "9th grade", "free", "Locked on QX4"},
  };
  for (const Case& c : cases) {
    s().core.USA = c.usa;
    frmVideo& w = Show(RecordBuilder().Grade(c.grade).Flags(c.flags).ChangeMark(' ').Build());
    EXPECT_EQ(w.grade.Caption(), c.gradeText) << c.grade << c.flags;
    EXPECT_EQ(w.status.Caption(), c.status) << c.flags;
    EXPECT_EQ(w.QuorinLevel.Caption(), c.level) << c.flags;
    if (c.flags[0] == '+') {
      EXPECT_EQ(w.numDemerits.Caption(), "");
    }
    EXPECT_FALSE(w.chkowes.Visible()) << c.flags;
  }
}

// Locked on level Four below level Four's demerits: the standing's change
// and the lock's level mark are stored together, once (on an empty history
// the standing marks level One and the lock lowers it again), and the same
// student shown again costs the disk nothing.
TEST_F(VideoTest, ALockedStudentIsWrittenOnceAndNotAgainWhenShownUnchanged) {
  const std::vector<std::string> histories[] = {{}, {Inf('B', 2), Minor('T', 5)}};
  for (const std::vector<std::string>& history : histories) {
    const std::string which = std::to_string(history.size()) + " entries";
    frmVideo& w = Screen();
    s().core.CurrentRecordNo = 0;
    w.Unload();
    Load(RecordBuilder().Flags("+?????").ChangeMark(' ').History(history).Build());
    for (int showing = 1; showing <= 2; ++showing) {
      const std::string before = t.Read("maindata.dat");
      const std::uint64_t changesBefore = s().core.studentFile.Changes();
      w.Unload();
      s().core.CurrentRecord = OnFile();  // the student as found again, nothing written
      s().core.CurrentRecordNo = 1;
      Video(s());
      const std::uint64_t writes = s().core.studentFile.Changes() - changesBefore;
      EXPECT_EQ(w.QuorinLevel.Caption(), "Locked on QX4") << which;
      EXPECT_EQ(w.numDemerits.Caption(), "") << which;
      EXPECT_EQ(OnFile().LevelMarks(), "..1") << which;
      EXPECT_EQ(s().core.CurrentRecord.Bytes(), OnFile().Bytes()) << which;
      if (showing == 1) {
        EXPECT_LE(writes, 1u) << which << ": the first showing wrote the record more than once";
      } else {
        EXPECT_EQ(writes, 0u) << which << ": the unchanged student was written again";
        EXPECT_EQ(t.Read("maindata.dat"), before) << which;
      }
    }
  }
}

TEST(VideoLabels, DemeritsAndPoints) {
  EXPECT_EQ(DemeritsLabel(98), "98 demerits");
  EXPECT_EQ(DemeritsLabel(99), "More than 99 demerits");
  EXPECT_EQ(PointsLabel(25), "Less than zero points");
  EXPECT_EQ(PointsLabel(20), " 0 Points");
  EXPECT_EQ(PointsLabel(5), " 15 Points");
  EXPECT_EQ(EthnicLabel("hi"), "HI");
  EXPECT_EQ(EthnicLabel("??"), "");
  EXPECT_EQ(NameColour('C'), ui::Rgb(0, 0, 255));
  EXPECT_EQ(NameColour('E'), ui::Rgb(255, 0, 0));
  EXPECT_EQ(NameColour('W'), ui::Rgb(0, 0, 0));
}

TEST_F(VideoTest, PointsStandingAndTotals) {
  t.Write(kPointsStandingMarker, "");
  frmVideo& w = Show(RecordBuilder().History({Inf('E', 1)}).Build());
  EXPECT_EQ(w.numDemerits.Caption(), " 15 Points");
  s().fs.Kill(kPointsStandingMarker);
  s().core.kvt.ShowTotalDemerits = true;
  frmVideo& w2 = Show(RecordBuilder().History({Inf('E', 1), Inf('C', 30)}).Build());
  // The window holds 5; the total counts the old entry too.
  EXPECT_EQ(w2.numDemerits.Caption(), "5 demerits [8]");
}

TEST_F(VideoTest, GridListsTheWholeChainNewestFirst) {
  // History: two entries and a link; the extension holds two older ones.
  WriteExtension(2, {Minor('T', 3), Inf('C', 30)});
  StudentRecord r = RecordBuilder().History({"DabB1x" + Ago(1), Extra('C', 1), "EXTE0002"}).Build();
  frmVideo& w = Show(r);
  const ui::Grid& g = w.grdVideoExtra;
  EXPECT_EQ(g.Rows(), 20);
  EXPECT_EQ(g.Cell(0, 6), "description");
  EXPECT_EQ(Cell(1, 0), "\xBB");
  EXPECT_EQ(Cell(1, 4), "(1) ");
  EXPECT_EQ(Cell(1, 6), "Late to class");
  EXPECT_EQ(Cell(1, 7), "2");
  EXPECT_EQ(Cell(2, 1), "");  // an extra code has no date of its own
  EXPECT_EQ(Cell(2, 6), "Defiance");
  EXPECT_EQ(Cell(3, 3), "Minor");
  EXPECT_EQ(Cell(3, 7), "1");
  // Outside the window: no mark, no points.
  EXPECT_EQ(Cell(4, 0), "");
  EXPECT_EQ(Cell(4, 6), "Defiance");
  EXPECT_EQ(Cell(4, 7), "");
  EXPECT_EQ(Cell(5, 6), "");
  EXPECT_EQ(w.NotesTable.ListCount(), 4);
  EXPECT_EQ(g.SelEndRow(), 3);
  EXPECT_TRUE(g.HighLight());
  EXPECT_TRUE(w.chkowes.Visible());
}

TEST_F(VideoTest, GridGrowsPastFiveHundredRows) {
  // 14 entries an extension record, 40 records: 560 entries in all.
  std::uint32_t next = 2;
  for (int rec = 0; rec < 40; ++rec, ++next) {
    std::vector<std::string> slots;
    for (int i = 0; i < 13; ++i) slots.push_back(Inf('A', 50 + i));
    slots.push_back(rec < 39 ? "EXTE" + std::string(4 - std::to_string(next + 1).size(), '0') +
                                   std::to_string(next + 1)
                             : Inf('A', 70));
    WriteExtension(next, slots);
  }
  std::vector<std::string> history;
  for (int i = 0; i < 8; ++i) history.push_back(Inf('A', 40));
  history.push_back("EXTE0002");
  frmVideo& w = Show(RecordBuilder().History(history).Build());
  EXPECT_EQ(w.grdVideoExtra.Rows(), 8 + 40 * 13 + 1 + 1);
  EXPECT_EQ(w.grdVideoExtra.Cell(8 + 40 * 13 + 1, 6), "Running");
}

TEST_F(VideoTest, RestartEndsTheListUnlessShowAllIsChecked) {
  frmVideo& w = Show(RecordBuilder().History({Inf('B', 1), Restart(5), Inf('C', 8)}).Build());
  EXPECT_EQ(Cell(1, 6), "Late to class");
  EXPECT_EQ(Cell(2, 6), "");
  EXPECT_TRUE(w.chkShowAll.Visible());
  EXPECT_EQ(w.DataCollectedDate.Caption(), "History Restarted: 09-10-21");
  w.chkShowAll.UserClick();
  EXPECT_EQ(Cell(2, 3), "Restart");
  EXPECT_EQ(Cell(3, 6), "Defiance");
}

TEST_F(VideoTest, AnOlderEntryMovesDataSinceBackAndIsStored) {
  frmVideo& w = Show(RecordBuilder().DataSince(Ago(10)).History({Inf('B', 1), Inf('C', 20)}).Build());
  EXPECT_EQ(OnFile().DataSince(), Ago(20));
  EXPECT_EQ(w.DataCollectedDate.Caption(), "Data Collected Since:08-26-21");
}

TEST_F(VideoTest, ACorruptEntryStopsTheListWithAMessage) {
  Show(RecordBuilder().History({Inf('B', 1), std::string("\x01") + "abB1XAB", Inf('C', 2)}).Build());
  EXPECT_EQ(Cell(1, 6), "Late to class");
  EXPECT_EQ(Cell(2, 6), "");
  ASSERT_FALSE(notices.empty());
  EXPECT_NE(notices.back().find("KVT has detected data that may be corrupted"), std::string::npos);
}

TEST_F(VideoTest, ALoopingChainShowsWhatWasReadAndAMessage) {
  WriteExtension(2, {Inf('C', 3), "EXTE0003"});
  WriteExtension(3, {Inf('D', 4), "EXTE0002"});
  Show(RecordBuilder().History({Inf('B', 1), "EXTE0002"}).Build());
  EXPECT_EQ(Cell(3, 6), "Fighting");
  EXPECT_EQ(Cell(4, 6), "");
  EXPECT_FALSE(notices.empty());
}

TEST_F(VideoTest, TheEndMarkerShowsNothing) {
  Screen();
  Load(RecordBuilder().Name("ZZZ zzz   ").Build());
  Video(s());
  EXPECT_FALSE(Screen().Loaded());
}

TEST_F(VideoTest, UnprocessedEntriesAreNotedOnceAndMarked) {
  Show(RecordBuilder().ChangeMark('E').Build());
  ASSERT_EQ(notices.size(), 1u);
  EXPECT_EQ(notices[0], "Please Note:|Entries that you have entered for John Doe may not yet been processed by the publisher.");
  EXPECT_EQ(OnFile().ChangeMark(), 'X');
}

// The notice names the student shown, whatever the lookup left in the
// register: the ID typed, or the student looked up before.
TEST_F(VideoTest, TheUnprocessedNoticeNamesTheStudentFoundWhateverTheLookupLeft) {
  for (const char* left : {"1001", "Smith Ann"}) {
    notices.clear();
    s().core.registers.StudentName = left;
    Show(RecordBuilder().ChangeMark('E').Build());
    ASSERT_EQ(notices.size(), 1u) << left;
    EXPECT_NE(notices[0].find("entered for John Doe may not"), std::string::npos) << left << ": " << notices[0];
  }
}

TEST_F(VideoTest, EthnicCodeInSmallLettersIsStoredInCapitals) {
  StudentRecord r = RecordBuilder().Build();
  r.SetEthnicCode("hi");
  frmVideo& w = Show(r);
  EXPECT_EQ(w.ethnic.Caption(), "HI");
  EXPECT_EQ(OnFile().EthnicCode(), "HI");
}

TEST_F(VideoTest, AnArchivedYearHidesTheStanding) {
  s().core.dataYear = ArchivedData(2019);
  frmVideo& w = Show(RecordBuilder().History({Inf('B', 1)}).Build());
  EXPECT_EQ(w.Frame1.Caption(), "Archived Data 2019-2020");
  EXPECT_FALSE(w.status.Visible());
  EXPECT_FALSE(w.QuorinLevel.Visible());
  EXPECT_EQ(Cell(1, 0), "");
  EXPECT_EQ(Cell(1, 7), "");
}

// Last year's record under last year's number while this year's files are
// open: extending, the standing, DataSince, the ethnic code and the change
// mark would all be written into this year's files. Nothing is.
TEST_F(VideoTest, LastYearsRecordWritesNothing) {
  std::vector<std::string> full;
  for (int i = 0; i < 22; ++i) full.push_back(Inf('B', 30 + i));
  StudentRecord r = RecordBuilder().DataSince(Ago(1)).ChangeMark('E').History(full).Build();
  r.SetEthnicCode("hi");
  r.SetLevelMarks("..4");
  Load(RecordBuilder().Name("Other Student").Build());  // this year's record 1
  const std::string studentsBefore = t.Read("maindata.dat");
  const std::string extendBefore = t.Read("extend.dat");
  frmVideo& w = Screen();
  s().core.CurrentRecord = r;
  s().recordScreen.ArchiveView = true;
  Video(s());
  EXPECT_TRUE(w.Visible());
  EXPECT_EQ(w.ethnic.Caption(), "HI");
  EXPECT_EQ(t.Read("maindata.dat"), studentsBefore);
  EXPECT_EQ(t.Read("extend.dat"), extendBefore);
  EXPECT_FALSE(s().core.RecordBufferReadOnly);  // the guard lasts for the call only
}

TEST_F(VideoTest, AFullHistoryIsExtendedBeforeTheScreenFills) {
  std::vector<std::string> full;
  for (int i = 0; i < 22; ++i) full.push_back(Inf('B', 1 + i));
  Show(RecordBuilder().History(full).Build());
  EXPECT_TRUE(OnFile().HistoryHasRoom());
  EXPECT_EQ(Cell(22, 6), "Late to class");
}

// A student whose full history, stored standing, change mark and ethnic
// code the screen writes anew, each write failing in turn: the failure is told once, the
// screen opens all the same, and what it shows and holds is the record as
// the disk has it.
TEST_F(VideoTest, AFailedWriteIsToldAndTheScreenShowsTheRecordOnFile) {
  // A full history too: its oldest entries are carried into extend.dat.
  std::vector<std::string> history{Inf('B', 2), Inf('C', 3)};
  for (const std::string& e : NumberedEntries(20, 20)) history.push_back(e);
  StudentRecord stale = RecordBuilder().ChangeMark('E').History(history).Build();
  stale.SetDemeritCount("0");
  stale.SetEthnicCode("hi");
  std::uint64_t n = 1;
  for (;; ++n) {
    const std::string where = "failed at point " + std::to_string(n);
    notices.clear();
    frmVideo& screen = Screen();
    s().core.CurrentRecordNo = 0;
    screen.Unload();
    Load(stale);
    fault_points::Arm(n, fault_points::Action::Fail);
    EXPECT_NO_THROW(Video(s())) << where;
    const bool reached = fault_points::Passed() >= n;
    fault_points::Disarm();
    const frmVideo* w = &screen;
    ASSERT_TRUE(w->Visible()) << where;
    const StudentRecord onFile = OnFile();
    EXPECT_EQ(s().core.CurrentRecord.Bytes(), onFile.Bytes()) << where << ": the screen holds a record not on file";
    EXPECT_EQ(w->numDemerits.Caption(), std::to_string(static_cast<long>(Val(onFile.DemeritCount()))) + " demerits")
        << where;
    EXPECT_EQ(w->status.Caption(), StatusLabel(s(), onFile)) << where;
    std::size_t failures = 0;
    for (const std::string& notice : notices) failures += notice.find("could not be brought up to date") != std::string::npos;
    EXPECT_EQ(failures, reached ? 1u : 0u) << where;
    if (!reached || HasFailure()) break;
  }
  EXPECT_GE(n, 7u) << "the carry, the notice's mark, the standing with its level and the ethnic code are each written";
  EXPECT_GT(Val(OnFile().DemeritCount()), 0) << "the stale standing was never written";
  EXPECT_TRUE(OnFile().HistoryHasRoom());
}

TEST_F(VideoTest, DateShiftMarksStatusAndCaption) {
  s().core.AsOfDate = "09-01-21";
  frmVideo& w = Show(RecordBuilder().ChangeMark(' ').Build());
  EXPECT_EQ(w.status.BackColor(), ui::Rgb(255, 255, 0));
  EXPECT_NE(w.Caption().find(" - Viewing Date Shifted Data"), std::string::npos);
}

}  // namespace
}  // namespace kvt::test
