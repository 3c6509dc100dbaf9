// Marking a consequence served: the entries, the owed stages and marks,
// the requests per role, the re-sort of a back-dated entry, the one record
// write under every fault point, and the window opened from the record
// screen.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/calendar/DayCode.h"
#include "core/records/StudentFile.h"
#include "entry/posting/Ladder.h"
#include "entry/served/ConnectServed.h"
#include "core/lookup/OpenedStudent.h"
#include "entry/served/ServedConsequence.h"
#include "entry/served/frmMarkConsServed.h"
#include "tests/entry/PostingFixture.h"
#include "tests/support/FaultRun.h"
#include "tests/support/RequestFiles.h"

namespace kvt::test {
namespace {

// Positions count from 0, so position p stands for row p + 1 of ConsequenceTable and picks
// character p of kServedCodes: 2 is row 3, "After School", and its entry starts "So13".
constexpr int kServedStage3 = 2;   // list position of stage 3
// The further consequences A, B and C follow the seven stages at positions 7, 8 and 9, so 8 is row
// 9, "Counselor".
constexpr int kServedLetterB = 8;  // list position of consequence B

// A test writes histories with Students, changes a record through Put, loads it with Current,
// calls Serve, and then reads the file back through Record or Slots.
class ServedTest : public PostingTest {
 protected:
  void SetUp() override {
    PostingTest::SetUp();
    auto& table = s().core.site.ConsequenceTable;
    // Row 0 stays blank so that a stage's number is also its row; rows 8 to 10 hold the further
    // consequences A to C.
    const char* names[] = {"", "Warning", "Lunch", "After School", "Saturday", "In School", "Out", "Board",
                           "Parent Meeting", "Counselor", "Apology Letter"};
    for (std::size_t row = 0; row < std::size(names); ++row) table[row][0] = names[row];
    // The test state maps "c:\share\" to this folder under its root. NetUserID then gives the
    // request file its name, OFFICE2.req.
    std::filesystem::create_directories(t.root() / "share");
    core().sharing.SetSharedFolder("c:\\share\\");
    core().sharing.NetUserID = "OFFICE2";
  }
  // Student n in the buffer as the record screen leaves it.
  void Current(std::uint32_t n) {
    core().CurrentRecord = Record(n);
    core().CurrentRecordNo = n;
  }
  // Changes the file alone. Call Current afterwards, or the buffer still holds the record as it
  // was before the change.
  void Put(std::uint32_t n, const StudentRecord& r) { core().studentFile.Write(n, r.Bytes()); }
  std::string Today() { return core().dt; }
  // The first line of a request file is not an entry, so entries start at index 1. Without a file
  // the result is empty.
  std::vector<std::string> Requests() { return WithoutRequestTags(t.LinesIfAny("c:\\share\\OFFICE2.req")); }
  ServedResult Serve(int position, const std::string& date, bool fresh = false) {
    return MarkConsequenceServed(s(), ServedChoice{position, date, fresh});
  }
};

TEST_F(ServedTest, ListsTheStagesAndTheNamedFurtherConsequences) {
  EXPECT_EQ(ServedConsequenceList(s()),
            (std::vector<std::string>{"Warning", "Lunch", "After School", "Saturday", "In School", "Out", "Board",
                                      "Parent Meeting", "Counselor", "Apology Letter"}));
  // The list stops at the first unnamed further consequence: with row 10 blank, the name in row 11
  // is not reached and nine entries remain.
  s().core.site.ConsequenceTable[10][0] = "";  // C unnamed ends the list
  s().core.site.ConsequenceTable[11][0] = "Later One";
  EXPECT_EQ(ServedConsequenceList(s()).size(), 9u);
  EXPECT_EQ(ServedConsequenceList(s()).back(), "Counselor");
}

// Stage n is owed as bit n of OwedStages, so position 0 clears bit 1 and position 6 clears bit 7.
// Bit 0 of the consequence byte is the owes bit, and a \x02 in the flag register is one credit
// mark.
TEST_F(ServedTest, WhatEachConsequenceChangesOnTheRecord) {
  const struct {
    int position;
    const char* flags;
    std::uint8_t owedBefore, owedAfter, byteBefore, byteAfter;
    const char* flagsAfter;
  } cases[] = {
      // stage 3: bit 3 off, the others stay; no credit mark: the owes bit stays
      {kServedStage3, "??????", 0b10101010, 0b10100010, 0b00001001, 0b00001001, "??????"},
      // a further consequence leaves the owed stages alone
      {kServedLetterB, "??????", 0b10101010, 0b10101010, 0b00001001, 0b00001001, "??????"},
      // a credit mark: the first becomes "?" and the owes bit goes
      {0, "a\x02?\x02??", 0b00000010, 0b00000000, 0b00000011, 0b00000010, "a??\x02??"},
      // a credit mark without the owes bit set takes nothing more away
      {6, "\x02?????", 0b10000000, 0b00000000, 0b10000000, 0b10000000, "??????"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.position);
    Students({{Inf('A', 3, '2')}});
    StudentRecord r = Record(1);
    r.SetFlagRegister(c.flags);
    r.SetOwedStages(c.owedBefore);
    r.SetConsequenceByte(c.byteBefore);
    Put(1, r);
    Current(1);
    const ServedResult result = Serve(c.position, Today());
    ASSERT_EQ(result.end, ServedEnd::Recorded);
    const StudentRecord after = Record(1);
    // The expected code comes from the same table of codes: position 0 gives "1", so the entry
    // reads "So11.-" and the day.
    const char code = std::string(kServedCodes)[static_cast<std::size_t>(c.position)];
    EXPECT_EQ(Slots(1), (std::vector<std::string>{std::string("So1") + code + ".-" + Ago(0), Inf('A', 3, '2')}));
    EXPECT_EQ(after.OwedStages(), c.owedAfter);
    EXPECT_EQ(after.ConsequenceByte(), c.byteAfter);
    EXPECT_EQ(after.FlagRegister(), c.flagsAfter);
    EXPECT_EQ(after.ConsequenceMask(), kAllStages);
    // Student 2 was written in the same way and never served, so its change mark shows what an
    // untouched record carries.
    EXPECT_EQ(after.ChangeMark(), Record(2).ChangeMark()) << "a station that works alone marks nothing";
  }
}

// The served entry goes in first and the fresh start on top of it, since slots run newest first.
// The fresh start also clears the whole consequence byte, 0b101 to 0, and turns the "!" in the
// level marks into ".".
TEST_F(ServedTest, FreshStartPutsItsEntryAboveTheServedOne) {
  Students({{Inf('A', 3, '2')}});
  StudentRecord r = Record(1);
  r.SetConsequenceByte(0b00000101);
  r.SetLevelMarks("+!4");
  Put(1, r);
  Current(1);
  const ServedResult result = Serve(1, Today(), true);
  ASSERT_EQ(result.end, ServedEnd::Recorded);
  EXPECT_EQ(Slots(1), (std::vector<std::string>{Fresh(0), "So12.-" + Ago(0), Inf('A', 3, '2')}));
  EXPECT_EQ(Record(1).ConsequenceByte(), 0);
  EXPECT_EQ(Record(1).LevelMarks(), "+.4");
}

// A status sends requests if it is one of the edit or contribute forms, in either case; blank,
// Publish and Subscribe send none. A fresh start adds a second entry, and therefore a second
// request.
TEST_F(ServedTest, EditorsAndContributorsSendEachEntry) {
  const struct {
    const char* status;
    bool fresh;
    std::size_t requests;
  } cases[] = {
      {"", true, 0},        {"Edit", false, 1},      {"Editor", true, 2}, {"contribute", true, 2},
      {"Publish", true, 0}, {"Subscribe", true, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.status);
    // Start each case without the file, or lines left by the case before would be counted too.
    std::filesystem::remove(t.root() / "share" / "OFFICE2.req");
    Students({{Inf('A', 3, '2')}});
    core().sharing.NetUserStatus = c.status;
    Current(1);
    ASSERT_EQ(Serve(kServedStage3, Today(), c.fresh).end, ServedEnd::Recorded);
    const std::vector<std::string> lines = Requests();
    // One line more than the requests because of the leading line; when nothing is sent there must
    // be no lines at all, not even that one.
    ASSERT_EQ(lines.size(), c.requests == 0 ? 0u : c.requests + 1);
    // The record is marked 'X' exactly when its entries were sent.
    EXPECT_EQ(Record(1).ChangeMark() == 'X', c.requests > 0);
    if (c.requests == 0) continue;
    EXPECT_TRUE(lines[1].starts_with("EVE,"));
    EXPECT_TRUE(lines[1].ends_with(",So13.-" + Ago(0) + "[1001]")) << lines[1];
    if (c.fresh) {
      EXPECT_TRUE(lines[2].ends_with("," + Fresh(0) + "[1001]")) << lines[2];
    }
  }
}

// With a blank ID the request ends in the padded name instead of the ID in brackets, and the
// line's last part is quoted.
TEST_F(ServedTest, AStudentWithoutAnIdIsSentByName) {
  Students({});
  StudentRecord r = Record(2);
  r.SetStudentID("");
  Put(2, r);
  core().sharing.NetUserStatus = "edit";
  Current(2);
  ASSERT_EQ(Serve(0, Today()).end, ServedEnd::Recorded);
  ASSERT_EQ(Requests().size(), 2u);
  // The 28 characters of the name, trailing blanks and all.
  EXPECT_TRUE(Requests()[1].ends_with(",\"So11.-" + Ago(0) + "Baker Bob" + std::string(19, ' ') + "\""))
      << Requests()[1];
}

TEST_F(ServedTest, ABackDatedEntryIsSortedIntoItsDay) {
  // The entries are 1 and 6 days old, so one dated 3 days ago belongs between them, although it is
  // added last.
  Students({{Inf('B', 1, '2'), Inf('A', 6, '1')}});
  Current(1);
  std::string date = DateCode(s(), Ago(3));
  ASSERT_EQ(Serve(kServedStage3, date).end, ServedEnd::Recorded);
  EXPECT_EQ(Slots(1), (std::vector<std::string>{Inf('B', 1, '2'), "So13.-" + Ago(3), Inf('A', 6, '1')}));

  // Served on the day of the newest entry: stays on top.
  Students({{Inf('B', 1, '2'), Inf('A', 6, '1')}});
  Current(1);
  ASSERT_EQ(Serve(kServedStage3, DateCode(s(), Ago(1))).end, ServedEnd::Recorded);
  EXPECT_EQ(Slots(1).front(), "So13.-" + Ago(1));
}

// The first case pairs a missing choice with a good date, the others a good choice with an empty,
// impossible or unreadable date, so each result has a single cause.
TEST_F(ServedTest, WrongInputChangesNothing) {
  Students({{Inf('A', 3, '2')}});
  const StudentRecord before = Record(1);
  const struct {
    int position;
    const char* date;
    ServedEnd end;
  } cases[] = {
      {-1, "09-15-21", ServedEnd::NoConsequence},
      {2, "", ServedEnd::BadDate},
      {2, "13-45-21", ServedEnd::BadDate},
      {2, "soon", ServedEnd::BadDate},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.date);
    Current(1);
    EXPECT_EQ(Serve(c.position, c.date).end, c.end);
    EXPECT_EQ(Record(1).Bytes(), before.Bytes());
  }
}

// The history fills every slot, so two more entries need the extension as well as the record.
// Whole reads both, and at each point it must give the old history or the new one with both
// entries, never one entry alone.
TEST_F(ServedTest, AFullHistoryGrowsAndNoEntryIsLostAtAnyFaultPoint) {
  std::vector<std::string> full;
  for (int k = 0; k < static_cast<int>(kHistorySlots); ++k)
    full.push_back(Inf('A', 2 + k % 10));
  Students({full});
  const std::vector<std::string> before = Whole(1);
  std::vector<std::string> after = before;
  after.insert(after.begin(), {Fresh(0), "So13.-" + Ago(0)});
  // An editing station also writes requests, which adds their writes to the points tried.
  core().sharing.NetUserStatus = "edit";

  bool reached = true;
  std::size_t points = 0;
  // Stops at the first n that the run does not reach; that last pass runs to its end undisturbed.
  // The student is rebuilt each time because an earlier pass may have saved the new entries.
  for (std::uint64_t n = 1; reached; ++n) {
    Students({full});
    std::filesystem::remove(t.root() / "share" / "OFFICE2.req");
    Current(1);
    reached = EndsAtFaultPoint(n, [&] { Serve(kServedStage3, Today(), true); });
    points += reached ? 1 : 0;
    const std::vector<std::string> now = Whole(1);
    EXPECT_TRUE(now == before || now == after) << "killed at point " << n;
    if (HasFailure()) break;
  }
  EXPECT_GT(points, 2u) << "the extension, the record and the requests are writes";

  reached = true;
  // The same walk, but here the write at point n fails and the program carries on instead of
  // ending there.
  for (std::uint64_t n = 1; reached; ++n) {
    Students({full});
    Current(1);
    reached = FailsAtFaultPoint(n, [&] { Serve(kServedStage3, Today(), true); });
    const std::vector<std::string> now = Whole(1);
    EXPECT_TRUE(now == before || now == after) << "failed at point " << n;
    if (HasFailure()) break;
  }
}

class ServedWindowTest : public ServedTest {
 protected:
  void SetUp() override {
    ServedTest::SetUp();
    t.AttachScreen();
    ConnectServed(s());
  }
  frmMarkConsServed& Window() { return s().forms->Get<frmMarkConsServed>(); }
  // StudentName is set to "Ann Able" while the file has "Able Ann", so the caption test shows that
  // the title comes from the register.
  void Open(std::uint32_t n) {
    Current(n);
    core().registers.StudentName = "Ann Able";
    s().ports.entry.servedConsequence(s(), ShownStudent(s()));
  }
};

TEST_F(ServedWindowTest, OpensFromTheRecordScreenAndRecords) {
  Students({{Inf('A', 3, '2')}});
  Open(1);
  frmMarkConsServed& w = Window();
  ASSERT_TRUE(w.Visible());
  EXPECT_EQ(w.Caption(), "Ann Able - Mark Consequence Served");
  EXPECT_EQ(w.TextDate.Text(), core().dt);
  EXPECT_EQ(w.ListCons.ListCount(), 10);
  EXPECT_EQ(w.ListCons.List(7), "Parent Meeting");

  w.Command1.UserClick();  // nothing highlighted
  EXPECT_TRUE(w.warning.Visible());
  EXPECT_EQ(w.warning.Caption(), kServedNoConsequence);
  w.ListCons.UserClickItem(kServedStage3);
  // Well formed, but February has no 31st, so the window must refuse it and stay open.
  w.TextDate.SetText("02-31-21");
  w.Command1.UserClick();
  EXPECT_EQ(w.warning.Caption(), kServedBadDate);
  // One beep for each refused click: no consequence chosen, then the bad date.
  EXPECT_EQ(t.host().Beeps(), 2);
  EXPECT_EQ(Slots(1).size(), 1u);

  // With this file present, closing the window leaves the "TestBench:Exit MarkServed" line that is
  // checked in Log.dat below.
  t.Write("testBench", "");
  w.TextDate.SetText(core().dt);
  w.chkFresh.UserClick();
  w.Command1.UserClick();
  EXPECT_FALSE(w.Loaded());
  EXPECT_EQ(Slots(1), (std::vector<std::string>{Fresh(0), "So13.-" + Ago(0), Inf('A', 3, '2')}));
  // The record screen is shown again once after the entry is saved; the two refused clicks did not
  // show it.
  EXPECT_EQ(recordScreens, 1);
  const std::vector<std::string> log = t.Lines("Log.dat");
  ASSERT_FALSE(log.empty());
  EXPECT_TRUE(log.back().ends_with("TestBench:Exit MarkServed - " + Record(1).Name())) << log.back();
}

TEST_F(ServedWindowTest, WritesToTheStudentItOpenedForWhenTheScreenMovedOn) {
  Students({{Inf('A', 3, '2')}, {Inf('B', 2, '2')}});
  Open(1);
  frmMarkConsServed& w = Window();
  // The buffer and the record number now both name student 2, so the entry reaches student 1 only
  // if the window kept the student it was opened for.
  Current(2);  // the record screen went on to another student
  w.ListCons.UserClickItem(0);
  w.Command1.UserClick();
  EXPECT_EQ(Slots(1).front(), "So11.-" + Ago(0));
  EXPECT_EQ(Slots(2), (std::vector<std::string>{Inf('B', 2, '2')}));

  // The screen closed meanwhile: the student is found again by ID.
  Students({{Inf('A', 3, '2')}, {Inf('B', 2, '2')}});
  Open(2);
  // Record number 0 means no student is on the screen, so the window cannot rely on it and has to
  // look up ID 1002.
  core().CurrentRecordNo = 0;
  Window().ListCons.UserClickItem(0);
  Window().Command1.UserClick();
  EXPECT_EQ(Slots(2).front(), "So11.-" + Ago(0));
}

TEST_F(ServedWindowTest, LastYearsRecordIsNotWrittenOn) {
  Students({{Inf('A', 3)}});
  s().recordScreen.ArchiveView = true;
  std::vector<std::string> told;
  // Replaces the fixture's empty responder, so the refusal is collected and answered with OK;
  // exactly one message is expected.
  t.host().SetMessageResponder([&](const ui::MessageRequest& q) {
    told.push_back(q.prompt);
    return std::optional<ui::MsgResult>(ui::MsgResult::OK);
  });
  Open(1);
  EXPECT_FALSE(Window().Loaded());
  EXPECT_EQ(told, std::vector<std::string>{kLastYearsRecord});
  EXPECT_EQ(Slots(1), (std::vector<std::string>{Inf('A', 3)}));
}

TEST_F(ServedWindowTest, CancelChangesNothing) {
  // SetUp has connected the window already; connecting it a second time must still leave one that
  // opens and cancels normally.
  ConnectServed(s());
  Students({});
  Current(1);
  s().ports.entry.servedConsequence(s(), ShownStudent(s()));
  ASSERT_TRUE(Window().Visible());
  Window().Command2.UserClick();
  EXPECT_FALSE(Window().Loaded());
  EXPECT_EQ(Slots(1).size(), 0u);
}

}  // namespace
}  // namespace kvt::test
