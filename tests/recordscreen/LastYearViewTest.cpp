// Last year's record on the record screen: found by the cache, by ID or
// by name, shown read-only from last year's folder, and back to this
// year's student, whatever the opening did to this year's file.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "core/calendar/DayCode.h"
#include "core/records/OpenFiles.h"
#include "core/records/StudentFile.h"
#include "platform/fs/TextFile.h"
#include "recordscreen/Video.h"
#include "recordscreen/lastyear/LastYearMatch.h"
#include "recordscreen/lastyear/LastYearView.h"
#include "tests/support/DataFolderFixture.h"
#include "tests/recordscreen/RecordScreenFixture.h"
#include "tests/support/FaultRun.h"

namespace kvt::test {
namespace {

namespace fs = std::filesystem;

constexpr const char* kLastYear = "c:\\kvt\\kvt20";
constexpr const char* kThisYear = "c:\\kvt\\kvt21";

// Every file below a folder with its bytes.
std::map<std::string, std::string> FolderBytes(const fs::path& folder) {
  std::map<std::string, std::string> out;
  for (const auto& e : fs::recursive_directory_iterator(folder)) {
    if (!e.is_regular_file()) continue;
    std::ifstream in(e.path(), std::ios::binary);
    out[fs::relative(e.path(), folder).string()] = std::string(std::istreambuf_iterator<char>(in), {});
  }
  return out;
}

StudentRecord Kid(const std::string& name, const std::string& id, const std::string& phone = "555-0100") {
  return RecordBuilder().Name(name).StudentID(id).Phone(phone).ChangeMark('W').Build();
}

class LastYearViewTest : public RecordScreenFixture {
 protected:
  void SetUp() override {
    RecordScreenFixture::SetUp();
    s().recordScreen.ArchiveExists = true;
    s().fs.MkDir(kLastYear);
  }
  // This year's and last year's student files (each ends with its end
  // marker), this year's opened, the record screen on record n.
  void Folders(const std::vector<StudentRecord>& thisYear, const std::vector<StudentRecord>& lastYear) {
    std::vector<StudentRecord> now = thisYear, then = lastYear;
    now.push_back(Marker());
    then.push_back(Marker());
    t.Write("maindata.dat", RecordBytes(now));
    t.Write("teacher.dat", "aasmi\r\nabjon*\r\nzzzzzz\r\n");
    t.Write(std::string(kLastYear) + "\\maindata.dat", RecordBytes(then));
    t.Write(std::string(kLastYear) + "\\extend.dat", ExtensionHeaderBytes(1));
    t.Write(std::string(kLastYear) + "\\teacher.dat", "aalee\r\nzzzzzz\r\n");
    s().core.studentFile.Close();
    s().core.extendFile.Close();
    s().core.CurrentRecordNo = 0;
    OpenFiles(s());
  }
  frmVideo& ShowThisYear(std::uint32_t n) {
    frmVideo& w = Screen();
    s().core.CurrentRecord = StudentRecord(s().core.studentFile.Read(n));
    s().core.CurrentRecordNo = n;
    Video(s());
    return w;
  }
  // Boxes with OK are told; questions take the next answer.
  void Answers(std::vector<ui::MsgResult> answers) {
    t.host().SetMessageResponder([this, answers](const ui::MessageRequest& q) {
      if (q.buttons == ui::MsgButtons::OK) {
        told.push_back(q.prompt);
        return std::optional<ui::MsgResult>(ui::MsgResult::OK);
      }
      asked.push_back(q.title + "|" + q.prompt);
      return std::optional<ui::MsgResult>(answers.at(asked.size() - 1));
    });
  }
  std::string OpenFolder() { return s().core.studentFile.NativePath().parent_path().filename().string(); }
  std::string Cache(const std::string& id) {
    const std::string path = std::string(kThisYear) + "\\QuickArchive\\" + id + ".dat";
    return t.Exists(path) ? t.Read(path) : "(none)";
  }
  // The opening there keeps its own logs (Log.dat, the mirror RX.dat).
  std::vector<std::string> LastYearStudentFiles() {
    std::vector<std::string> out;
    for (const char* f : {"maindata.dat", "extend.dat", "teacher.dat"})
      out.push_back(t.Read(std::string(kLastYear) + "\\" + f));
    return out;
  }
  std::vector<std::string> told, asked;
};

// The states the button moves between: this year's record, last year's
// found by cache or ID, last year's found by name (confirmed on the way
// back). Each case starts from this year's record and comes back to it.
TEST_F(LastYearViewTest, MovesBetweenThisYearsAndLastYearsRecord) {
  struct Case {
    const char* what;
    std::vector<StudentRecord> lastYear;
    std::string cacheBefore;            // "" = no cache file
    std::uint32_t shownNo;              // last year's record shown
    std::vector<std::string> told;      // notices of the lookup
    std::vector<ui::MsgResult> answer;  // to the confirmation, when asked
    std::string cacheAfter;
  };
  const std::string nameNotice =
      "We have found a student with the same name but with a different ID number.\rThese students have different "
      "phone numbers.\r\rClick 'OK' to view the record and make sure this is indeed the student you want.";
  const Case cases[] = {
      {"by ID", {Kid("Abel Ann", "A1"), Kid("Cole Cam", "S7")}, "", 2, {}, {}, " 2\r\n"},
      {"by the cache", {Kid("Cole Cam", "OLD9", "555-0199"), Kid("Cole Cam", "S7")}, " 1\r\n", 1, {}, {}, " 1\r\n"},
      {"stale cache, then ID", {Kid("Abel Ann", "A1"), Kid("Cole Cam", "S7")}, " 1\r\n", 2, {}, {}, " 2\r\n"},
      {"by name, confirmed",
       {Kid("Abel Ann", "A1"), Kid("Cole Cam", "OLD9", "555-0199")},
       "",
       2,
       {nameNotice},
       {ui::MsgResult::Yes},
       " 2\r\n"},
      {"by name, refused",
       {Kid("Abel Ann", "A1"), Kid("Cole Cam", "OLD9", "555-0199")},
       "",
       2,
       {nameNotice},
       {ui::MsgResult::No},
       "(none)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Folders({Kid("Abel Ann", "A1"), Kid("Cole Cam", "S7")}, c.lastYear);
    s().fs.MkDir(std::string(kThisYear) + "\\QuickArchive");
    if (!c.cacheBefore.empty()) t.Write(std::string(kThisYear) + "\\QuickArchive\\S7.dat", c.cacheBefore);
    const std::string startUpDate = s().core.StartUpDate;
    frmVideo& w = ShowThisYear(2);
    Answers(c.answer);
    told.clear();
    asked.clear();

    w.cmdViewArchive.UserClick();
    EXPECT_EQ(told, c.told);
    EXPECT_EQ(w.cmdViewArchive.Caption(), "This Yr's Record");
    EXPECT_EQ(s().fs.CurDir(), kLastYear);
    EXPECT_EQ(OpenFolder(), "kvt20");
    EXPECT_EQ(s().core.dataYear, LastYearData(2021));
    EXPECT_EQ(DataYearLabel(s().core.dataYear), "2020-2021");
    EXPECT_TRUE(s().recordScreen.ArchiveView);
    EXPECT_TRUE(s().core.RecordBufferReadOnly);
    EXPECT_EQ(s().core.CurrentRecordNo, c.shownNo);
    EXPECT_EQ(s().core.CurrentRecord.Bytes(), c.lastYear[c.shownNo - 1].Bytes());
    EXPECT_EQ(w.kidName.Caption(), "Cam Cole 2020");
    EXPECT_EQ(w.Frame1.Caption(), "Last Year's Record: 2020-2021");
    EXPECT_EQ(w.kidName.ForeColor(), ui::Rgb(192, 64, 0));
    EXPECT_TRUE(w.Frame5.Visible());
    EXPECT_FALSE(w.cmdSummery.Visible());
    EXPECT_EQ(t.Exists(std::string(kThisYear) + "\\FixArchiveMatch.dat"), !c.answer.empty());
    EXPECT_EQ(t.Lines(std::string(kThisYear) + "\\hold.dat"), std::vector<std::string>{" 2"});

    w.cmdViewArchive.UserClick();
    EXPECT_EQ(asked.size(), c.answer.size());
    if (!c.answer.empty()) {
      EXPECT_EQ(asked[0], "Did we find the right one?|Was this the archived record you were looking for?");
    }
    EXPECT_EQ(w.cmdViewArchive.Caption(), "Last Yr's Record");
    EXPECT_EQ(s().fs.CurDir(), kThisYear);
    EXPECT_EQ(OpenFolder(), "kvt21");
    EXPECT_TRUE(s().core.dataYear.IsCurrent());
    EXPECT_EQ(s().core.StartUpDate, startUpDate);
    EXPECT_FALSE(s().recordScreen.ArchiveView);
    EXPECT_FALSE(s().core.RecordBufferReadOnly);
    EXPECT_EQ(s().core.CurrentRecordNo, 2u);
    EXPECT_EQ(s().core.CurrentRecord.StudentID(), Kid("", "S7").StudentID());
    EXPECT_EQ(w.kidName.Caption(), "Cam Cole");
    EXPECT_FALSE(w.Frame5.Visible());
    EXPECT_TRUE(w.cmdSummery.Visible());
    EXPECT_FALSE(t.Exists("hold.dat"));
    EXPECT_FALSE(t.Exists("FixArchiveMatch.dat"));
    EXPECT_EQ(Cache("S7"), c.cacheAfter);
    s().forms->DestroyAll();
    fs::remove_all(t.DataFolder() / "QuickArchive");
  }
}

// A name match confirmed once is found from the cache next time: no
// notice, no question.
TEST_F(LastYearViewTest, ConfirmedNameMatchComesFromTheCacheNextTime) {
  Folders({Kid("Cole Cam", "S7")}, {Kid("Abel Ann", "A1"), Kid("Cole Cam", "OLD9")});
  frmVideo& w = ShowThisYear(1);
  Answers({ui::MsgResult::Yes});
  w.cmdViewArchive.UserClick();
  w.cmdViewArchive.UserClick();
  ASSERT_EQ(told.size(), 1u);
  ASSERT_EQ(asked.size(), 1u);
  w.cmdViewArchive.UserClick();
  EXPECT_EQ(s().core.CurrentRecord.StudentID(), Kid("", "OLD9").StudentID());
  EXPECT_EQ(s().fs.CurDir(), kLastYear);
  w.cmdViewArchive.UserClick();
  EXPECT_EQ(told.size(), 1u);
  EXPECT_EQ(asked.size(), 1u);
  EXPECT_EQ(s().core.CurrentRecordNo, 1u);
}

// A blank ID is never looked up by ID (last year's first blank ID would
// match) and names no cache file.
TEST_F(LastYearViewTest, BlankIdLooksUpByNameOnlyAndCachesNothing) {
  Folders({Kid("Cole Cam", "")}, {Kid("Abel Ann", ""), Kid("Cole Cam", "", "555-0100")});
  frmVideo& w = ShowThisYear(1);
  Answers({ui::MsgResult::Yes});
  w.cmdViewArchive.UserClick();
  EXPECT_EQ(s().core.CurrentRecordNo, 2u);
  EXPECT_EQ(s().core.CurrentRecord.NameTrimmed(), "Cole Cam");
  ASSERT_EQ(told.size(), 1u);
  EXPECT_NE(told[0].find("Both students have the same phone number."), std::string::npos);
  w.cmdViewArchive.UserClick();
  EXPECT_EQ(asked.size(), 1u);
  EXPECT_TRUE(s().fs.List(std::string(kThisYear) + "\\QuickArchive\\*").empty());
  EXPECT_EQ(s().core.CurrentRecordNo, 1u);
}

// Nothing found: the notice, and this year's record stays on the screen
// as it is on file. No last year's file: nothing at all.
TEST_F(LastYearViewTest, NoMatchOrNoFileLeavesThisYearsRecord) {
  Folders({Kid("Abel Ann", "A1"), Kid("Cole Cam", "S7")}, {Kid("Dee Dan", "D4")});
  frmVideo& w = ShowThisYear(2);
  Answers({});
  s().core.CurrentRecord.SetFlagRegister("changed");  // not on file
  w.cmdViewArchive.UserClick();
  ASSERT_EQ(told.size(), 1u);
  EXPECT_EQ(told[0], LastYearNotFoundNotice());
  EXPECT_EQ(s().core.CurrentRecord.Bytes(), s().core.studentFile.Read(2));
  EXPECT_EQ(s().core.CurrentRecord.StudentID(), Kid("", "S7").StudentID());
  EXPECT_EQ(s().core.CurrentRecordNo, 2u);
  EXPECT_EQ(w.cmdViewArchive.Caption(), "Last Yr's Record");
  EXPECT_EQ(s().fs.CurDir(), kThisYear);
  EXPECT_FALSE(s().recordScreen.ArchiveView);

  told.clear();
  fs::remove(t.root() / "kvt" / "kvt20" / "maindata.dat");
  w.cmdViewArchive.UserClick();
  EXPECT_TRUE(told.empty());
  EXPECT_EQ(s().core.CurrentRecordNo, 2u);
  EXPECT_EQ(s().fs.CurDir(), kThisYear);
  EXPECT_EQ(w.cmdViewArchive.Caption(), "Last Yr's Record");
}

// Whatever runs while last year's record is shown (the screen again, a
// record write, the owed box) writes neither this year's files nor last
// year's; last year's file out of name order is not put in order either.
TEST_F(LastYearViewTest, TheViewWritesNoStudentFile) {
  for (const char* id : {"S7", "OLD9"}) {
    SCOPED_TRACE(id);
    StudentRecord last = Kid("Cole Cam", id);
    last.SetConsequenceByte(9);
    Folders({Kid("Abel Ann", "A1"), Kid("Cole Cam", "S7")}, {Kid("Zed Zoe", "Z1"), last, Kid("Abel Ann", "A1")});
    frmVideo& w = ShowThisYear(2);  // this year's standing settled on file
    const auto thisYearBefore = FolderBytes(t.DataFolder());
    const auto lastYearBefore = LastYearStudentFiles();
    // The owed box's question taken with OK, the match refused.
    t.host().SetMessageResponder([](const ui::MessageRequest& q) {
      return std::optional<ui::MsgResult>(q.buttons == ui::MsgButtons::YesNo ? ui::MsgResult::No : ui::MsgResult::OK);
    });
    w.cmdViewArchive.UserClick();
    ASSERT_TRUE(s().recordScreen.ArchiveView);
    s().core.CurrentRecord.SetFlagRegister("written?");
    WriteCurrentRecord(s());
    Video(s());
    w.chkowes.SetVisible(true);
    w.chkowes.UserClick();
    w.cmdViewArchive.UserClick();
    ASSERT_FALSE(s().recordScreen.ArchiveView);

    auto thisYearAfter = FolderBytes(t.DataFolder());
    const std::string cache = (fs::path("QuickArchive") / (std::string(id) + ".dat")).string();
    if (std::string(id) == "S7") {
      EXPECT_EQ(thisYearAfter[cache], " 2\r\n");
    }
    thisYearAfter.erase(cache);
    EXPECT_EQ(thisYearAfter, thisYearBefore);
    EXPECT_EQ(LastYearStudentFiles(), lastYearBefore);
    s().forms->DestroyAll();
    fs::remove_all(t.DataFolder() / "QuickArchive");
  }
}

// Closing from last year's record: the view turns back first (asking
// about a name match), and the student found again is this year's, also
// where a data set taken in meanwhile moved it.
TEST_F(LastYearViewTest, CloseComesBackOnThisYearsStudent) {
  Folders({Kid("Abel Ann", "A1"), Kid("Cole Cam", "S7")}, {Kid("Cole Cam", "OLD9")});
  frmVideo& w = ShowThisYear(2);
  Answers({ui::MsgResult::No});
  w.cmdViewArchive.UserClick();
  ASSERT_EQ(s().core.CurrentRecord.StudentID(), Kid("", "OLD9").StudentID());
  // This year's set changed under the view: the held number 2 is Bob now.
  t.Write(std::string(kThisYear) + "\\maindata.dat",
          RecordBytes({Kid("Abel Ann", "A1"), Kid("Bond Bob", "B2"), Kid("Cole Cam", "S7"), Marker()}));
  s().ports.recordScreen.closeRecordScreen(s());
  EXPECT_EQ(asked.size(), 1u);
  EXPECT_FALSE(w.Loaded() && w.Visible());
  EXPECT_EQ(s().fs.CurDir(), kThisYear);
  EXPECT_TRUE(s().core.dataYear.IsCurrent());
  EXPECT_EQ(s().core.CurrentRecord.StudentID(), Kid("", "S7").StudentID());
  EXPECT_EQ(s().core.CurrentRecordNo, 3u);
}

// Last year's day codes count from last year's start: its NZ.dat, else
// this year's start a year back; this year's calendar comes back after.
TEST_F(LastYearViewTest, LastYearsDatesCountFromLastYearsStart) {
  const std::pair<std::string, std::string> cases[] = {{"8/10/2020", "08-10-20"}, {"", "08-08-20"}};
  for (const auto& [nz, firstDay] : cases) {
    SCOPED_TRACE(nz);
    StudentRecord last = Kid("Cole Cam", "S7");
    last.SetHistory(HistoryEntry("DabA1XAB").Text());
    Folders({Kid("Cole Cam", "S7")}, {last});
    if (!nz.empty()) WriteLines(s().fs, std::string(kLastYear) + "\\NZ.dat", {nz});
    frmVideo& w = ShowThisYear(1);
    const std::string thisYearsFirstDay = DateCode(s(), "AB");
    Answers({});
    w.cmdViewArchive.UserClick();
    ASSERT_TRUE(s().recordScreen.ArchiveView);
    EXPECT_EQ(DateCode(s(), "AB"), firstDay);
    EXPECT_EQ(Cell(1, 1), firstDay.substr(0, 5));
    w.cmdViewArchive.UserClick();
    EXPECT_EQ(DateCode(s(), "AB"), thisYearsFirstDay);
    EXPECT_EQ(thisYearsFirstDay, "08-08-21");
    s().forms->DestroyAll();
    fs::remove(t.root() / "kvt" / "kvt20" / "NZ.dat");
  }
}

TEST(FindLastYearMatch, CacheIdAndNameInThatOrder) {
  const auto file = RecordBytes({Kid("Cole Cam", "X1"), Kid("Cole Cam", "S7"), Kid("Cole Cam", "S7"), Marker()});
  const StudentRecord me = Kid("Cole Cam", "S7");
  struct Case {
    std::optional<std::uint32_t> cached;
    StudentRecord who;
    LastYearFoundBy by;
    std::uint32_t n;
  };
  const Case cases[] = {
      {std::nullopt, me, LastYearFoundBy::Id, 2},
      {3, me, LastYearFoundBy::Cache, 3},
      {1, me, LastYearFoundBy::Cache, 1},  // a confirmed name match: same name
      {4, me, LastYearFoundBy::Id, 2},     // the end marker is someone else
      {9, me, LastYearFoundBy::Id, 2},     // past the end
      {std::nullopt, Kid("Cole Cam", "Q5"), LastYearFoundBy::Name, 1},
      {std::nullopt, Kid("Cole Cam", ""), LastYearFoundBy::Name, 1},
      {std::nullopt, Kid("Cole Cammy", "Q5"), LastYearFoundBy::Nothing, 0},
  };
  for (const Case& c : cases) {
    const LastYearMatch m = FindLastYearMatch(file, c.who, c.cached);
    EXPECT_EQ(m.by, c.by) << c.who.StudentID() << " cached " << c.cached.value_or(0);
    EXPECT_EQ(m.recordNo, c.n) << c.who.StudentID() << " cached " << c.cached.value_or(0);
  }
  // Last year's blank IDs never match a blank ID.
  const auto blanks = RecordBytes({Kid("Abel Ann", ""), Kid("Cole Cam", "")});
  EXPECT_EQ(FindLastYearMatch(blanks, Kid("Cole Cam", ""), std::nullopt).recordNo, 2u);
  EXPECT_EQ(QuickArchiveFile("c:\\kvt\\kvt21", "   "), std::nullopt);
  EXPECT_EQ(QuickArchiveFile("c:\\kvt\\kvt21", "..\\x"), std::nullopt);
  EXPECT_EQ(QuickArchiveFile("c:\\kvt\\kvt21", "S7        "), "c:\\kvt\\kvt21\\QuickArchive\\S7.dat");
}

// The small files of the lookup land whole or not at all.
TEST_F(LastYearViewTest, LookupFilesAreWholeAtEveryFaultPoint) {
  Folders({Kid("Cole Cam", "S7")}, {Kid("Cole Cam", "S7")});
  ShowThisYear(1);
  Answers({});
  bool reached = true;
  for (std::uint64_t n = 1; reached; ++n) {
    reached = EndsAtFaultPoint(n, [&] { ViewArchive(s()); });
    for (const std::string file : {"hold.dat", "QuickArchive\\S7.dat"}) {
      const std::string path = std::string(kThisYear) + "\\" + file;
      if (t.Exists(path)) {
        EXPECT_TRUE(t.Read(path) == " 1\r\n") << file << " at point " << n;
      }
    }
    EXPECT_EQ(t.Read(std::string(kLastYear) + "\\maindata.dat"), RecordBytes({Kid("Cole Cam", "S7"), Marker()}));
    fs::remove_all(t.DataFolder() / "QuickArchive");
    fs::remove(t.DataFolder() / "hold.dat");
  }
}

}  // namespace
}  // namespace kvt::test
