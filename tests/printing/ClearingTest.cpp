// The start-of-day clearing: one row per student state, the Editor's own
// grades with their request, the question that changes nothing on No, and
// the purge of the confirmation queue.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "data/ExtensionRecord.h"
#include "platform/fs/TextFile.h"
#include "printing/clearing/ClearDetentionSlips.h"
#include "tests/printing/PrintingFixture.h"
#include "tests/support/RequestFiles.h"

namespace kvt::test {
namespace {

// Stores students in known states, runs the start-of-day clearing and compares the stored bytes,
// the queue, the request and the confirmation files with what the rules should leave. StageBits
// puts stage k at bit k, so stages 1 and 3 give 2 + 8 = 10, and kOwes is joined to the stage bits
// as a mark of its own. One table covers the states of a single student; separate tests cover the
// extension file, the screen's buffer, the No answer, an Editor's grades and the purge. The
// fixture answers Yes by default, because without it the clearing stops at its question.
constexpr std::uint8_t StageBits(std::initializer_list<int> stages) {
  std::uint8_t bits = 0;
  for (const int k : stages) bits = static_cast<std::uint8_t>(bits | (1u << k));
  return bits;
}

class ClearingTest : public PrintingTest {
 protected:
  ClearingTest() {
    answer = ui::MsgResult::Yes;
    s().core.School = "Test School";
  }
  std::string Today() { return s().core.dj; }
};

// The settings and the student before, then the record expected afterwards. The defaults describe
// a student with nothing owed and nothing marked, so a row names only what differs; a field left
// out is still checked, against its default.
struct ClearingRow {
  const char* what;
  StudentRecord before;
  // Settings the row needs.
  int creditMask = 0;
  const char* freshStart = "";
  // Null means that the file must not exist for this row.
  const char* doOnce = nullptr;  // DoOnce.dat's first item
  const char* special = "x";
  bool tardyMethod = false;
  // What the record must hold afterwards.
  std::uint8_t consequenceByte = 0;
  std::uint8_t consequenceMask = 0;
  std::string flags = "??????";
  std::string levelMarks = "...";
  std::string slot1 = "";  // the newest entry; the first of `before`'s when empty
  std::string slot2 = "";
  std::uint8_t owedStages = 0;
};

// The neutral student the rows build on: grade 7, nothing owed, no stages in the mask, and flags
// equal to the default a row expects.
RecordBuilder ClearingStudent() {
  RecordBuilder b;
  b.Name("Smith Anna").StudentID("S0001").RollKey("ab").Grade('7').Flags("??????").ConsequenceMask(0).ConsequenceByte(0);
  return b;
}

// The entry with "!" for its step: a Do-Once stage served.
std::string DoOnceServed(std::string entry) {
  entry[4] = '!';
  return entry;
}

StudentRecord WithMarks(RecordBuilder b, const std::string& levelMarks, std::uint8_t owedStages = 0) {
  StudentRecord r = b.Build();
  r.SetLevelMarks(levelMarks);
  r.SetOwedStages(owedStages);
  return r;
}

TEST_F(ClearingTest, EachStudentStateClearsByItsRule) {
  const std::string d3 = Inf('A', 0, '3'), d2 = Inf('A', 1, '2');
  // Has an A where an infraction has its step digit, so it is an assignment and gives the clearing
  // no infraction to settle.
  const std::string assigned = "Aab1A1" + Ago(0);
  // Owes stage 3, the highest in its mask, with the step 3 entry newest and step 2 behind it. Rows
  // share it so that their different results come from the settings alone.
  const StudentRecord owesThree =
      WithMarks(ClearingStudent().ConsequenceByte(kOwes | StageBits({3})).ConsequenceMask(StageBits({1, 2, 3})).History({d3, d2}), "...");
  // An owed non-progressive slip goes from backslash to slash. An owed stage loses kOwes but keeps
  // its stage bit. A credit stage goes on owing and is noted in the first free flag, shown by a
  // question mark; it is not noted twice, and not at all when no place is free. A fresh start
  // needs the owed stage to be the top one of the mask. Do-Once "37" includes stage 3, so the mask
  // falls from 14 to 6. Owed stages 1, 4 and 5 with credit mask 4 leave 50 & 16 = 16, which is
  // stage 4.
  const ClearingRow rows[] = {
      {.what = "non-progressive slip owed",
       .before = WithMarks(ClearingStudent().ConsequenceMask(StageBits({1, 2})), "\\.."),
       .consequenceMask = StageBits({1, 2}),
       .levelMarks = "/.."},
      {.what = "non-progressive, stage 1 given once",
       .before = WithMarks(ClearingStudent().ConsequenceMask(StageBits({1, 2})), "\\.."),
       .doOnce = "1",
       .consequenceMask = StageBits({2}),
       .levelMarks = "/.."},
      {.what = "credit stage: goes on, its slip marked given",
       .before = WithMarks(ClearingStudent().ConsequenceByte(kOwes | StageBits({2})).ConsequenceMask(StageBits({1, 2})).History({d2}), "..."),
       .creditMask = StageBits({2}),
       .consequenceByte = kOwes | StageBits({2}),
       .consequenceMask = StageBits({1, 2}),
       .flags = "\x02?????"},
      {.what = "credit stage already marked stays",
       .before = WithMarks(ClearingStudent().ConsequenceByte(kOwes | StageBits({2})).Flags("?\x02????"), "..."),
       .creditMask = StageBits({2}),
       .consequenceByte = kOwes | StageBits({2}),
       .flags = "?\x02????"},
      {.what = "credit stage without a free place",
       .before = WithMarks(ClearingStudent().ConsequenceByte(kOwes | StageBits({2})).Flags("ABCDEF"), "..."),
       .creditMask = StageBits({2}),
       .consequenceByte = kOwes | StageBits({2}),
       .flags = "ABCDEF"},
      {.what = "owed, no fresh start",
       .before = owesThree,
       .consequenceByte = StageBits({3}),
       .consequenceMask = StageBits({1, 2, 3}),
       .slot1 = d3},
      {.what = "owed at the top: fresh start",
       .before = owesThree,
       .freshStart = "yes",
       .consequenceByte = StageBits({3}),
       .consequenceMask = StageBits({1, 2, 3}),
       .slot1 = "FRESH-",
       .slot2 = d3},
      {.what = "owed below the top: no fresh start",
       .before = WithMarks(ClearingStudent().ConsequenceByte(kOwes | StageBits({2})).ConsequenceMask(StageBits({1, 2, 3})).History({d2}), "..."),
       .freshStart = "ON",
       .consequenceByte = StageBits({2}),
       .consequenceMask = StageBits({1, 2, 3}),
       .slot1 = d2},
      {.what = "owed by an assignment alone keeps owing",
       .before = WithMarks(ClearingStudent().ConsequenceByte(kOwes | StageBits({3})).ConsequenceMask(StageBits({3})).History({assigned}), "..."),
       .freshStart = "yes",
       .consequenceByte = kOwes | StageBits({3}),
       .consequenceMask = StageBits({3}),
       .slot1 = assigned},
      {.what = "Do-Once stage served",
       .before = owesThree,
       .doOnce = "37",
       .consequenceByte = StageBits({3}),
       .consequenceMask = StageBits({1, 2}),
       .slot1 = DoOnceServed(d3),
       .slot2 = d2},
      {.what = "Do-Once digits without the owed stage",
       .before = owesThree,
       .doOnce = "2",
       .consequenceByte = StageBits({3}),
       .consequenceMask = StageBits({1, 2, 3}),
       .slot1 = d3},
      {.what = "owed stages keep the credit bits",
       .before = WithMarks(ClearingStudent().ConsequenceByte(kOwes | StageBits({1})).History({d2}), "...", StageBits({1, 4, 5})),
       .creditMask = StageBits({4}),
       .special = "hx",
       .consequenceByte = StageBits({1}),
       .owedStages = StageBits({4})},
      {.what = "third-tardy mark goes with a written record",
       .before = WithMarks(ClearingStudent().ConsequenceByte(kOwes).Flags("3|????"), "..."),
       .tardyMethod = true,
       .flags = "3?????"},
      {.what = "third-tardy mark alone is not written",
       .before = WithMarks(ClearingStudent().Flags("3|????"), "..."),
       .tardyMethod = true,
       .flags = "3|????"},
      {.what = "another grade's student",
       .before = WithMarks(ClearingStudent().ConsequenceByte(kOwes).Grade('5'), "\\.."),
       .consequenceByte = kOwes,
       .levelMarks = "\\.."},
  };
  // The rows share one program state and one folder. The settings are set again for each row, and
  // both option files are removed when a row does not want them, so nothing carries over.
  for (const ClearingRow& row : rows) {
    s().core.kvt.CreditMask = row.creditMask;
    s().core.kvt.FreshStartOn = row.freshStart;
    s().core.kvt.SpecialRequest = row.special;
    if (row.doOnce) {
      // The item is written in quotes, as a quoted string on the first line.
      WriteLines(s().fs, "DoOnce.dat", {std::string("\"") + row.doOnce + "\""});
    } else if (t.Exists("DoOnce.dat")) {
      s().fs.Kill("DoOnce.dat");
    }
    if (row.tardyMethod) {
      // Empty on purpose: the file works by being there.
      t.Write("TardyMethod.txt", "");
    } else if (t.Exists("TardyMethod.txt")) {
      s().fs.Kill("TardyMethod.txt");
    }
    Put(1, row.before);
    ClearDetentionSlips(s());
    const StudentRecord after = OnFile(1);
    EXPECT_EQ(after.ConsequenceByte(), row.consequenceByte) << row.what;
    EXPECT_EQ(after.ConsequenceMask(), row.consequenceMask) << row.what;
    EXPECT_EQ(after.FlagRegister(), row.flags) << row.what;
    EXPECT_EQ(after.LevelMarks(), row.levelMarks) << row.what;
    EXPECT_EQ(after.OwedStages(), row.owedStages) << row.what;
    // A row that names no newest entry expects the one it started with to be still in place.
    const std::string slot1 = row.slot1.empty() ? std::string(row.before.HistorySlot(1).Text()) : row.slot1;
    // A marker, not the real text: the fresh start entry carries today's date, so it is built here
    // when the test runs.
    if (slot1 == "FRESH-") {
      EXPECT_EQ(after.HistorySlot(1), HistoryEntry::FreshStart(Today())) << row.what;
    } else {
      EXPECT_EQ(after.HistorySlot(1).Text(), slot1) << row.what;
    }
    if (!row.slot2.empty()) {
      EXPECT_EQ(after.HistorySlot(2).Text(), row.slot2) << row.what;
    }
    // The queue is replaced by this one word even in rows where the student's record is not
    // changed.
    EXPECT_EQ(Queue(), std::vector<std::string>{"done"}) << row.what;
  }
}

// Every infraction entry in extend.dat: the fresh start still finds the
// newest one, so the student no longer owes for ever.
TEST_F(ClearingTest, AFreshStartFindsInfractionsMovedIntoTheExtension) {
  s().core.kvt.FreshStartOn = "yes";
  // Dated 20 and 21 days back, behind the contacts of the last eight days, so the history stays
  // newest first across both files.
  const std::string d3 = Inf('A', 20, '3'), d2 = Inf('A', 21, '2');
  s().core.extendFile.Write(1, ExtensionHeaderBytes(2));
  s().core.extendFile.Write(2, ExtensionRecord::Make(d3 + d2, "Smith Anna").Bytes());
  std::vector<std::string> history;
  for (int k = 0; k < 8; ++k) history.push_back("Cab1" + std::string("X") + "1" + Ago(k));  // contacts home
  // The link to extension record 2, in slot 9 after eight contacts. None of those is an
  // infraction, so the clearing has to follow the link to find the step 3 entry.
  history.push_back("EXTE0002");
  Put(1, ClearingStudent().ConsequenceByte(kOwes | StageBits({3})).ConsequenceMask(StageBits({1, 2, 3})).History(history).Build());
  ClearDetentionSlips(s());
  const StudentRecord after = OnFile(1);
  EXPECT_EQ(after.ConsequenceByte(), StageBits({3}));
  EXPECT_EQ(after.HistorySlot(1), HistoryEntry::FreshStart(Today()));
  // The fresh start pushes the entries down by one. The link moves from slot 9 to slot 10 and must
  // still point to record 2, or the older history would be lost.
  EXPECT_EQ(after.HistorySlot(10).Text(), "EXTE0002");
}

// The record screen's student is one the clearing changes: its buffer holds
// the cleared bytes, so a later save of the screen cannot bring back the
// owed mark.
TEST_F(ClearingTest, TheScreensStudentShowsItsClearedRecord) {
  const StudentRecord owing = ClearingStudent().ConsequenceByte(kOwes | StageBits({1})).History({Inf('A', 0, '1')}).Build();
  Put(1, owing);
  // The same student twice, one on the screen and one not, so the two results can be compared byte
  // for byte.
  Put(2, owing);
  s().core.CurrentRecord = OnFile(2);
  s().core.CurrentRecordNo = 2;
  ClearDetentionSlips(s());
  ASSERT_EQ(OnFile(2).ConsequenceByte(), StageBits({1}));
  EXPECT_EQ(OnFile(1), OnFile(2));
  EXPECT_EQ(s().core.CurrentRecordNo, 2u);
  EXPECT_EQ(s().core.CurrentRecord.Bytes(), OnFile(2).Bytes());
}

TEST_F(ClearingTest, NoChangesNothing) {
  answer = ui::MsgResult::No;
  // list.dat is the queue; a clearing that went ahead would leave "done" in it.
  WriteLines(s().fs, "list.dat", {"smita1001"});
  s().fs.MkDir("Confirmations");
  WriteLines(s().fs, "Confirmations\\S0001.txt", {"Aob1A1AB10| 1|Lunch|09-14-21|Late|Mr. Smith"});
  const StudentRecord owing = ClearingStudent().ConsequenceByte(kOwes | StageBits({1})).History({Inf('A', 0, '1')}).Build();
  Put(1, owing);
  ClearDetentionSlips(s());
  // Exactly one question, so a No ends the matter there.
  EXPECT_EQ(asked, std::vector<std::string>{kClearQuestion});
  EXPECT_EQ(OnFile(1), owing);
  EXPECT_EQ(Queue(), std::vector<std::string>{"smita1001"});
  EXPECT_TRUE(t.Exists("Confirmations\\S0001.txt"));
}

// An Editor with PelkX.txt clears its own grades and asks the Publisher
// to clear them too; an empty file asks for one valid grade until given.
TEST_F(ClearingTest, AnEditorClearsItsOwnGradesAndAsksThePublisher) {
  // `pelkX` is what the grade file holds at the start, and the two last flags tell which of the
  // two students should end up cleared.
  struct Row {
    const char* pelkX;
    std::vector<const char*> typed;  // answers to the grade question
    bool yes;
    bool clearsGrade7, clearsGrade8;
  };
  // With "7" on file nothing is asked about grades. With an empty file "78" is refused as two
  // grades and "Q" as none, and "8" is taken, so three inputs are used up and grade 8 is cleared.
  const Row rows[] = {{"7", {}, true, true, false},
                      {"7", {}, false, false, false},
                      {"", {"78", "Q", "8"}, true, false, true}};
  for (const Row& row : rows) {
    std::filesystem::create_directories(t.root() / "shared");
    SharingValues& sh = s().core.sharing;
    sh.SetSharedFolder("c:\\shared\\");
    sh.NetUserStatus = "Edit";
    sh.NetUserID = "OFFICE2";
    answer = row.yes ? ui::MsgResult::Yes : ui::MsgResult::No;
    WriteLines(s().fs, "PelkX.txt", {row.pelkX});
    // The host keeps its inputs from row to row, so the difference is what belongs to this row.
    const std::size_t inputsBefore = t.host().Inputs().size();
    for (const char* typed : row.typed) t.host().AnswerInput(typed, kEditorGradeQuestion);
    const StudentRecord seventh = ClearingStudent().ConsequenceByte(kOwes).History({Inf('A', 0, '1')}).Build();
    StudentRecord eighth = seventh;
    eighth.SetGradeCode('8');
    Put(1, seventh);
    Put(2, eighth);
    ClearDetentionSlips(s());
    // The student owes without a stage bit, so clearing brings the whole byte to 0 and a plain
    // test for zero is enough.
    EXPECT_EQ(OnFile(1).ConsequenceByte() == 0, row.clearsGrade7) << row.pelkX;
    EXPECT_EQ(OnFile(2).ConsequenceByte() == 0, row.clearsGrade8) << row.pelkX;
    EXPECT_EQ(t.host().Inputs().size() - inputsBefore, row.typed.size());
    if (!row.typed.empty()) {
      // The accepted grade is written back, so the question is not needed the next time.
      EXPECT_EQ(t.Lines("PelkX.txt"), std::vector<std::string>{"8"});
    }
    const std::string request = sh.SharedFolder() + "OFFICE2.req";
    ASSERT_EQ(s().fs.FileExists(request), row.yes) << row.pelkX;
    if (row.yes) {
      const std::vector<std::string> lines = WithoutRequestTags(ReadLines(s().fs, request));
      ASSERT_EQ(lines.size(), 2u);
      EXPECT_TRUE(lines[1].starts_with("CLR,")) << lines[1];
      // The request names the same grade the Editor cleared: the one on file, or the one just
      // typed.
      EXPECT_TRUE(lines[1].ends_with(row.typed.empty() ? ",7" : ",8")) << lines[1];
      // Removed so that the next row, which may expect no request, does not find this one.
      s().fs.Kill(request);
    }
  }
}

// The Publisher's form: the changes for its request's step, none on file yet.
TEST_F(ClearingTest, ThePublishersClearingOfAnEditorsGradesWritesNothingItself) {
  const StudentRecord seventh = ClearingStudent().ConsequenceByte(kOwes).History({Inf('A', 0, '1')}).Build();
  StudentRecord eighth = seventh, ninth = seventh;
  eighth.SetGradeCode('8');
  ninth.SetGradeCode('9');
  Put(1, seventh);
  Put(2, eighth);
  Put(3, ninth);
  // Taken after the three students are stored, so any later difference would come from
  // ClearedStudents.
  const std::string before = t.Read("maindata.dat");
  ShowOnScreen();
  const auto changed = ClearedStudents(s(), "78");
  EXPECT_EQ(t.Read("maindata.dat"), before);
  // Grades "78" take in the first two students and leave out the one in grade 9. The result pairs
  // the record number with the changed bytes, in record order, for the caller to write.
  ASSERT_EQ(changed.size(), 2u);
  EXPECT_EQ(changed[0].first, 1u);
  EXPECT_EQ(changed[1].first, 2u);
  EXPECT_EQ(StudentRecord(changed[1].second).ConsequenceByte(), 0);
  ExpectScreenStudentKept();
}

TEST_F(ClearingTest, ThePurgeDropsClearedLinesAndEmptyFiles) {
  s().fs.MkDir("Confirmations");
  const std::string printed = "Dab1A1AB13| 1|Hall|09-13-21|Rude|Mr. Smith";
  const std::string waiting = "Dab1A1AB21| 0|Hall|09-14-21|Rude|Mr. Smith";
  // Has 0 as its tenth character, where the two lines that are kept have 3 and 1.
  const std::string cleared = "Auto1x5A10| 1|Lunch|09-14-21|Late|Mr. Smith";
  WriteLines(s().fs, "Confirmations\\S0001.txt", {cleared, waiting, printed});
  // Both lines are cleared ones, so nothing would be left and the file itself has to go.
  WriteLines(s().fs, "Confirmations\\S0002.txt", {cleared, cleared});
  // This line also has 0 in the tenth place. It must survive, because WhoIsWho.txt holds names and
  // is not a student's queue, although it lies in the same folder.
  WriteLines(s().fs, "Confirmations\\WhoIsWho.txt", {"0000000000 Zero Line"});
  Put(1, ClearingStudent().Build());
  ClearDetentionSlips(s());
  // The lines that stay keep their order.
  EXPECT_EQ(t.Lines("Confirmations\\S0001.txt"), (std::vector<std::string>{waiting, printed}));
  EXPECT_FALSE(t.Exists("Confirmations\\S0002.txt"));
  EXPECT_EQ(t.Lines("Confirmations\\WhoIsWho.txt"), std::vector<std::string>{"0000000000 Zero Line"});
}

}  // namespace
}  // namespace kvt::test
