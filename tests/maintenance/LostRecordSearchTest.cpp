// One student looked for in the weekday sets, shown from memory or put
// back after the last student; and the recovery from a back-up medium,
// refused before anything changes where the station may not recover.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/records/OpenFiles.h"
#include "core/records/StudentFile.h"
#include "core/records/WeekdaySets.h"
#include "maintenance/lostrecords/LostRecordSearch.h"
#include "maintenance/rollback/RollBackSets.h"
#include "maintenance/windows/frmLostRecordSearch.h"
#include "maintenance/windows/frmRollBack.h"
#include "platform/fs/TextFile.h"
#include "platform/text/ByteText.h"
#include "tests/support/DataFolderFixture.h"
#include "tests/support/FaultRun.h"
#include "tests/maintenance/UtilitiesFixture.h"

namespace kvt::test {
namespace {

// A set's student file and its stamp; its day codes run oldest Sunday to
// newest Saturday.
void WriteSet(TestState& t, int weekday, const std::vector<StudentRecord>& students) {
  // Weekday counts from 0 for Sunday and indexes the set names, so it must stay within 0 to 6.
  // Weekday 5 picks "5-Friday", whose stamp file becomes 5-Friday.CF and holds 9/10/2021: code
  // letter, name and date all rise together.
  const std::string set = WeekdaySetNames()[static_cast<std::size_t>(weekday)];
  t.Write(set + "." + "C" + static_cast<char>('A' + weekday), "9/" + std::to_string(5 + weekday) + "/2021\r\n08:00 AM\r\n");
  t.Write(set + kSetStudentFile, RecordBytes(students));
}

// The mark 'W' differs from the 'C' that a restored record must carry, so a restore that merely
// copied the bytes would be caught. A different history makes two records of the same number
// differ in their bytes.
StudentRecord Sought(const std::string& history = "") {
  return RecordBuilder().Name("Lost Lucy").StudentID("S0777").ChangeMark('W').History({history}).Build();
}

// All seven sets are stamped, then three are given the sought number at different record numbers,
// so a find can be told by its item and its record number together.
TEST(SearchSets, TheFirstRecordOfEachSetHoldingTheNumberNewestSetFirst) {
  TestState t;
  for (int day = 0; day < 7; ++day) WriteSet(t, day, Students(4));
  WriteSet(t, 1, {Student("Aaa One", "S0001"), Sought("monday")});
  WriteSet(t, 3, {Sought("wednesday"), Sought("again")});
  WriteSet(t, 5, {Student("Aaa One", "S0001"), Student("Aaa Two", "S0002"), Sought("friday")});
  // A hundred bytes are less than the 256 of one record, so Thursday's set is listed but has
  // nothing to read; the search must pass over it and go on.
  t.Write("4-ThursdayMaindata.bkp", std::string(100, 'x'));  // no whole record
  const std::vector<std::string> items = RollBackItems(t.s());
  ASSERT_EQ(items.size(), 7u);
  // The items run oldest first and the finds newest first, so Friday (item 5) precedes Wednesday
  // (3) and Monday (1). The spaces around the number must not count.
  const std::vector<SetFind> finds = SearchSets(t.s(), items, "  S0777 ");
  ASSERT_EQ(finds.size(), 3u);
  EXPECT_EQ(finds[0].item, 5u);
  EXPECT_EQ(finds[0].recordNo, 3u);
  EXPECT_EQ(finds[1].item, 3u);
  EXPECT_EQ(finds[1].recordNo, 1u) << "only the set's first";
  EXPECT_EQ(finds[2].item, 1u);
  EXPECT_EQ(finds[2].recordNo, 2u);
  // A blank number would otherwise match students without an ID, and "S077" shows that the
  // beginning of a number is not enough.
  EXPECT_TRUE(SearchSets(t.s(), items, "   ").empty());
  EXPECT_TRUE(SearchSets(t.s(), items, "S077").empty());
  EXPECT_EQ(FindCaption("Friday 9/10/2021  08:00 AM", 3), "Friday 9/10/2021  08:00 AM [ 3 ]");
}

class FoundRecord : public ::testing::Test {
 protected:
  // The file is written before OpenFiles reads it, so the student count comes from the opening and
  // not from the test. The marker takes record 201, the place where a restored student has to go.
  FoundRecord() {
    std::vector<StudentRecord> school = Students(200);
    school.push_back(Marker());
    folder.Write(school);
    EXPECT_EQ(folder.Run([&] { OpenFiles(t.s()); }), "");
  }
  TestState t;
  DataFolder folder{t};
};

TEST_F(FoundRecord, RestoredAfterTheLastStudentWithItsChangeMarkAndAFreshMarker) {
  ASSERT_EQ(t.s().core.StudentCount, 200u);
  const std::vector<StudentRecord> before = folder.Records();
  // Record 3 is made the current one so that the last check can show that the restore leaves the
  // current record number alone.
  ReadCurrentRecord(t.s(), 3);
  const StudentOnFile restored = RestoreFoundRecord(t.s(), Sought());
  const std::vector<StudentRecord> after = folder.Records();
  // 200 students, the restored one and a new marker make 202 records: the old marker at 201 is
  // overwritten and not pushed along.
  ASSERT_EQ(after.size(), 202u);
  for (std::size_t k = 0; k < 200; ++k) EXPECT_EQ(after[k].Bytes(), before[k].Bytes()) << k + 1;
  EXPECT_EQ(after[200].NameTrimmed(), "Lost Lucy");
  EXPECT_EQ(after[200].ChangeMark(), 'C');
  EXPECT_EQ(after[201].Bytes(), EndMarkerRecord().Bytes());
  EXPECT_EQ(t.s().core.StudentCount, 201u);
  EXPECT_EQ(restored.recordNo, 201u);
  // What the function returns must equal what stands on the file, change mark included, since the
  // caller goes on with the returned record and its number.
  EXPECT_EQ(restored.record.Bytes(), after[200].Bytes());
  EXPECT_EQ(t.s().core.CurrentRecordNo, 3u) << "the screen shows the restored student only when told";
}

// The restore cut at every fault point, then the opening: the file holds
// the students of before, or those and the restored one, each once.
TEST(FoundRecordCrash, ARestoreCutShortLeavesTheStudentsOldOrNew) {
  // The list is compared with sorted names further down without being sorted itself, so this
  // relies on Students giving its names in alphabetical order.
  const std::vector<std::string> before = Names(Students(3));
  std::vector<std::string> after = before;
  after.push_back("Lost Lucy");
  for (const Cut cut : {Cut::Fails, Cut::Ends}) {
    // Each round cuts one fault point later than the last, on a new folder, so no damage carries
    // over. The loop ends with the first run that no longer reaches its point; that uncut run is
    // still checked before the break.
    for (std::uint64_t n = 1;; ++n) {
      SCOPED_TRACE(CutText(cut, n));
      TestState t;
      DataFolder folder(t);
      std::vector<StudentRecord> school = Students(3);
      school.push_back(Marker());
      folder.Write(school);
      ASSERT_EQ(folder.Run([&] { OpenFiles(t.s()); }), "");
      const bool reached = CutAt(cut, n, [&] { RestoreFoundRecord(t.s(), Sought()); });
      // Both files are closed first, so that the second OpenFiles reads what the cut left on disk,
      // as a new start would.
      t.s().core.studentFile.Close();
      t.s().core.extendFile.Close();
      ASSERT_EQ(folder.Run([&] { OpenFiles(t.s()); }), "");
      std::vector<std::string> now;
      for (std::uint32_t k = 1; k <= t.s().core.StudentCount; ++k)
        now.push_back(StudentRecord(t.s().core.studentFile.Read(k)).NameTrimmed());
      // Sorting leaves the place of the restored student open but keeps duplicates: a student
      // stored twice would make the list longer than either expected one.
      std::sort(now.begin(), now.end());
      std::vector<std::string> sortedAfter = after;
      std::sort(sortedAfter.begin(), sortedAfter.end());
      EXPECT_TRUE(now == before || now == sortedAfter) << testing::PrintToString(now);
      if (!reached) break;
      // Stops the sweep with a failure if the fault points never run out, instead of looping for
      // ever.
      ASSERT_LT(n, 100u);
    }
  }
}

// Messages are sorted by their buttons: those with OK alone are kept in told as "title: prompt",
// the others leave their title in asked. Both kinds are answered OK, so a recovery goes on
// wherever it asks.
class MediaRecovery : public ::testing::Test {
 protected:
  explicit MediaRecovery(bool driveA = true) : t(StateOptions{.driveA = driveA}) {
    t.host().SetMessageResponder([this](const ui::MessageRequest& q) -> std::optional<ui::MsgResult> {
      if (q.buttons == ui::MsgButtons::OK) {
        told.push_back(q.title + ": " + q.prompt);
        return ui::MsgResult::OK;
      }
      asked.push_back(q.title);
      return ui::MsgResult::OK;
    });
    folder.Write({Student("Aaa Kept", "S0001"), Marker()});
    EXPECT_EQ(folder.Run([&] { OpenFiles(t.s()); }), "");
    // A text that is no student file makes it plain whether a recovery has replaced the rescue
    // copy.
    t.Write("safeNet.bkp", "the rescue copy");
    t.s().core.sharing.NetUserStatus = "";
    // Taken after the files were opened, so that lines logged by the opening are not counted as
    // the recovery's.
    logBefore = folder.LogLines();
  }
  std::vector<std::string> NewLogLines() {
    std::vector<std::string> now = folder.LogLines();
    // The smaller of the two sizes keeps the erase within the list even if the log has become
    // shorter; the result is then empty.
    now.erase(now.begin(), now.begin() + static_cast<std::ptrdiff_t>(std::min(now.size(), logBefore.size())));
    return now;
  }
  std::vector<std::string> logBefore;
  TestState t;
  DataFolder folder{t};
  std::vector<std::string> told, asked;
};

TEST_F(MediaRecovery, RefusedOnAStationThatMayNotRecoverBeforeAnythingChanges) {
  for (const char* status : {"subscribe", "edit", "contribute"}) {
    SCOPED_TRACE(status);
    told.clear();
    t.s().core.sharing.NetUserStatus = status;
    // The medium holds a usable file in every round, so the refusal can only come from the
    // station's status.
    t.Write("a:\\maindata.dat", RecordBytes({Student("Aaa Lost", "S0002"), Marker()}));
    EXPECT_FALSE(RecoverFromMedia(t.s()));
    // Nothing is asked and one message is told: the status has to be checked before the first
    // question and before the rescue copy is touched.
    EXPECT_TRUE(asked.empty());
    ASSERT_EQ(told.size(), 1u);
    EXPECT_NE(told[0].find("Nothing has been changed."), std::string::npos);
    EXPECT_EQ(t.Read("safeNet.bkp"), "the rescue copy");
    EXPECT_TRUE(NewLogLines().empty());
  }
}

TEST_F(MediaRecovery, TheMediumsStudentsComeBackThroughTheRescueCopy) {
  const std::string disk = RecordBytes({Student("Aaa Kept", "S0001"), Student("Bbb Lost", "S0002"), Marker()});
  t.Write("a:\\maindata.dat", disk);
  EXPECT_TRUE(RecoverFromMedia(t.s()));
  // The rescue copy must hold the medium's bytes exactly, since the missing student is brought
  // back from it and not straight from the disk.
  EXPECT_EQ(t.Read("safeNet.bkp"), disk);
  std::vector<std::string> names = Names(folder.Records());
  EXPECT_NE(std::find(names.begin(), names.end(), "Bbb Lost"), names.end());
  EXPECT_EQ(told.back(), "Process Complete: Now check to see if your missing record has been recovered.");
  const std::vector<std::string> log = NewLogLines();
  ASSERT_GE(log.size(), 2u);
  EXPECT_NE(log.front().find("User has called Lost Data Recovery Routine"), std::string::npos);
  EXPECT_NE(log.back().find("Lost Data Recovery Routine was completed"), std::string::npos);
}

// The drive answers here but holds no maindata.dat, which is a question with its own title and not
// the not-ready error.
TEST_F(MediaRecovery, ADiskWithoutTheFileChangesNothing) {
  EXPECT_FALSE(RecoverFromMedia(t.s()));
  EXPECT_EQ(asked.back(), "File Not Found");
  EXPECT_EQ(t.Read("safeNet.bkp"), "the rescue copy");
  EXPECT_TRUE(NewLogLines().empty());
}

class NoMedium : public MediaRecovery {
 protected:
  NoMedium() : MediaRecovery(false) {}
};

TEST_F(NoMedium, NoDiskIsToldAsNotReady) {
  EXPECT_FALSE(RecoverFromMedia(t.s()));
  ASSERT_GE(told.size(), 3u);
  // Entries in told begin with the title, so the first four characters show that the title is the
  // error number 71.
  EXPECT_EQ(told[1].substr(0, 4), "71: ");
  EXPECT_NE(told[2].find("Make sure your back up disk is inserted correctly in your a:drive."), std::string::npos);
  EXPECT_EQ(t.Read("safeNet.bkp"), "the rescue copy");
}

// Each set holds the sought student as record 2. The video port is replaced by a recorder, so the
// tests can see which record is sent to the screen and under which number.
class SearchWindow : public UtilitiesTest {
 protected:
  SearchWindow() {
    for (int day = 0; day < 7; ++day) WriteSet(ts, day, {Student("Aaa One", "S0001"), Sought()});
    s().ports.recordScreen.video = [this](ProgramState&, const StudentOnFile& student) {
      ++videos;
      videoed.push_back(student);
    };
    ts.OpenDataFiles();
    // The live file is cut down to one student and the marker, with the count set to match; a
    // restored student must therefore become record 2.
    s().core.studentFile.Write(1, Student("Aaa One", "S0001").Bytes());
    s().core.studentFile.Write(2, Marker().Bytes());
    s().core.StudentCount = 1;
  }
  int videos = 0;
  std::vector<StudentOnFile> videoed;
};

TEST_F(SearchWindow, TryHarderSearchesTheSevenSetsAndShowsSevenPlacesNewestFirst) {
  OpenWindow(s(), s().ports.maintenance.showLostRecordSearch);
  auto& rollBack = s().forms->Get<frmRollBack>();
  EXPECT_TRUE(rollBack.Loaded());
  EXPECT_FALSE(rollBack.Visible()) << "loaded unseen for its sets";
  auto& w = s().forms->Get<frmLostRecordSearch>();
  ASSERT_TRUE(w.Visible());
  // The first press comes with an empty box and must open no results; the second has spaces round
  // the number, which are to be dropped.
  w.cmdSearchOK.UserClick();
  EXPECT_FALSE(w.Frame1.Visible()) << "nothing typed";
  w.SearchID.SetText(" S0777 ");
  w.cmdSearchOK.UserClick();
  ASSERT_TRUE(w.Frame1.Visible());
  EXPECT_EQ(w.Label5.Caption(), "Records for Lucy Lost have been found in backups created: ");
  for (int place = 0; place < kResultPlaces; ++place) {
    EXPECT_TRUE(w.FoundRecord(place).Visible()) << place;
    // Place 6, the newest, lies at 240 and place 0 at 240 + 6 * 300 = 2040: the index rises with
    // age reversed, so the chosen place still equals the item's index.
    EXPECT_EQ(w.FoundRecord(place).Top(), 240 + (6 - place) * 300) << "newest at the top";
  }
  EXPECT_TRUE(w.FoundRecord(6).Caption().starts_with("Saturday 9/11/2021"));
  EXPECT_TRUE(w.FoundRecord(6).Caption().ends_with(" [ 2 ]"));

  EXPECT_FALSE(w.cmdRestoreRecord.Enabled()) << "until a place is chosen";
  w.FoundRecord(6).UserClick();
  ASSERT_TRUE(w.cmdViewRecord.Enabled());
  w.cmdViewRecord.UserClick();
  EXPECT_EQ(videos, 1);
  // Student and marker are still the only two records; only the restore further down may add one.
  EXPECT_EQ(s().core.studentFile.RecordCount(), 2u) << "viewing writes nothing";
  ASSERT_EQ(videoed.size(), 1u);
  EXPECT_EQ(videoed[0].recordNo, 0u) << "a record on no file: no writer can store it";
  EXPECT_EQ(videoed[0].record.NameTrimmed(), "Lost Lucy");
  w.cmdRestoreRecord.UserClick();
  EXPECT_EQ(videos, 2);
  ASSERT_EQ(videoed.size(), 2u);
  // The same record is shown again, now with the number it got on the file, where the marker stood
  // before.
  EXPECT_EQ(videoed[1].recordNo, 2u);
  EXPECT_EQ(videoed[1].record.NameTrimmed(), "Lost Lucy");
  EXPECT_EQ(s().core.StudentCount, 2u);
  EXPECT_EQ(StudentRecord(s().core.studentFile.Read(2)).NameTrimmed(), "Lost Lucy");
  EXPECT_FALSE(w.Loaded());
  EXPECT_FALSE(rollBack.Loaded());
}

// Follows the chain of windows there and back: each one hides its caller, and each Cancel has to
// bring that caller back.
TEST_F(SearchWindow, TheRepairPanelOpensTheRollBackWithTheNewestSetChosen) {
  frmUtilities& u = Open();
  u.cmdDR.UserClick();
  u.Command3.UserClick();
  EXPECT_FALSE(u.Visible());
  auto& w = s().forms->Get<frmRollBack>();
  ASSERT_TRUE(w.Visible());
  EXPECT_EQ(w.cmdRollBack.Caption(), "Roll Back to: Saturday 9/11/2021  08:00 AM");
  EXPECT_EQ(w.optRollBack(6).Top(), 480);
  // Newest at 480 and 360 further down for each older set, so Sunday's option lies at 2640.
  EXPECT_EQ(w.optRollBack(0).Top(), 480 + 6 * 360);
  EXPECT_FALSE(w.cmdUndo.Enabled());
  w.cmdSearch.UserClick();
  EXPECT_FALSE(w.Visible());
  auto& search = s().forms->Get<frmLostRecordSearch>();
  search.cmdSearchCancel.UserClick();
  EXPECT_TRUE(w.Visible()) << "the search's Cancel brings the roll-back back";
  w.cmdCancel.UserClick();
  EXPECT_TRUE(u.Visible());
}

}  // namespace
}  // namespace kvt::test
