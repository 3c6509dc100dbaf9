// The help frame's support tools: the log started anew, the students of
// unwanted grades dropped and a record deleted by its number, the last two
// only where the student file is the whole truth and behind the code, and
// each cut at every fault point leaving the students old or new after the
// next opening.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/records/OpenFiles.h"
#include "data/StudentRecord.h"
#include "maintenance/support/SupportTools.h"
#include "platform/ui/Ui.h"
#include "tests/support/DataFolderFixture.h"
#include "tests/support/FaultRun.h"

namespace kvt {
namespace {

using test::Marker;
using test::Names;

// Writes small student files into a test data folder, runs the support tools on them with scripted
// answers and reads the files back. The first tests call the plain helpers on bytes and strings.
// The fixture tests go through folder.Run, whose text is empty when a tool gave up and names the
// tool when it went through. Answers must be queued before the tool runs, and the grades tool
// shows its result only once the files are closed and opened again. The last test repeats both
// tools with a cut at each fault point and compares with uncut runs.
StudentRecord InGrade(const std::string& name, char grade) {
  return test::RecordBuilder().Name(name).StudentID("1" + name.substr(0, 3)).Grade(grade).ChangeMark('W').Build();
}

// Seven records: four students, an end marker, a student stranded behind it and a second marker.
// Only Cole Cy has grade C, so keeping "9AB" drops just him, and Lost Lu shows whether a tool
// reads on past the first marker.
std::vector<StudentRecord> School() {
  return {InGrade("Abel Ann", '9'), InGrade("Best Bo", 'A'), InGrade("Cole Cy", 'C'), InGrade("Dunn Di", 'B'),
          Marker(), InGrade("Lost Lu", 'A'), Marker()};
}

class SupportTools : public ::testing::Test {
 protected:
  // The records must be on disk before OpenFiles reads them. A failed ASSERT here leaves only this
  // helper, not the test that called it.
  void Open(const std::vector<StudentRecord>& records) {
    folder.Write(records);
    ASSERT_EQ(folder.Run([&] { OpenFiles(t.s()); }), "");
  }
  // Both files are closed first, so that the opening starts from what is on disk, as a relaunch of
  // the program would.
  void Reopen() {
    t.s().core.studentFile.Close();
    t.s().core.extendFile.Close();
    ASSERT_EQ(folder.Run([&] { OpenFiles(t.s()); }), "");
  }
  void Sharing(const std::string& status) {
    t.s().core.sharing.SetSharedFolder("c:\\share\\");
    t.s().core.sharing.NetUserStatus = status;
  }
  // Declared before folder, which is built from it: members are initialised in the order they are
  // declared.
  test::TestState t;
  test::DataFolder folder{t};
};

TEST(RevealsSupportTools, ShiftOrAltOnly) {
  EXPECT_FALSE(RevealsSupportTools(0));
  EXPECT_TRUE(RevealsSupportTools(ui::kShiftMask));
  EXPECT_TRUE(RevealsSupportTools(ui::kAltMask));
  EXPECT_FALSE(RevealsSupportTools(ui::kCtrlMask));
}

TEST(KeptGrades, KeepsTheChosenGradesPastTheEndMarkerTooThenOneMarker) {
  // Seven records go in and five come out: Cole Cy is dropped for his grade, and the two markers
  // become one behind Lost Lu.
  const std::string kept = KeptGrades(test::RecordBytes(School()), "9AB");
  std::vector<std::string> names;
  // The result is fixed-length records end to end without separators, so each name is found by
  // stepping kLength bytes.
  for (std::size_t at = 0; at < kept.size(); at += StudentRecord::kLength) {
    names.push_back(StudentRecord(std::string_view(kept).substr(at, StudentRecord::kLength)).NameTrimmed());
  }
  EXPECT_EQ(names, (std::vector<std::string>{"Abel Ann", "Best Bo", "Dunn Di", "Lost Lu", "zzz zzz"}));
  // With no usable grade chosen the result is still one end marker, not an empty string.
  EXPECT_EQ(KeptGrades(test::RecordBytes(School()), " ,"), EndMarkerRecord().Bytes()) << "a blank grade is no grade";
}

TEST(BlindDeleteRecord, OnlyAWholeNumberWithinTheFile) {
  struct Row {
    const char* answer;
    std::optional<std::uint32_t> n;
  };
  // The file holds five records here, so 5 is the last number accepted and 6 the first refused.
  // Blanks around the number are allowed. The eleven-digit answer does not fit 32 bits and must be
  // refused, not wrapped round to some other record.
  for (const Row& row : {Row{"3", 3u}, Row{" 5 ", 5u}, Row{"0", std::nullopt}, Row{"-1", std::nullopt},
                         Row{"6", std::nullopt}, Row{"2.5", std::nullopt}, Row{"x", std::nullopt}, Row{"", std::nullopt},
                         Row{"99999999999", std::nullopt}}) {
    EXPECT_EQ(BlindDeleteRecord(row.answer, 5), row.n) << row.answer;
  }
}

TEST_F(SupportTools, ClearLogStartsTheLogAnewOnlyForYes) {
  t.Write("Log.dat", "old line\r\n");
  folder.answers = {ui::MsgResult::No};
  EXPECT_FALSE(ClearDataLog(t.s()));
  EXPECT_EQ(folder.LogLines(), std::vector<std::string>{"old line"});
  folder.answers = {ui::MsgResult::Yes};
  EXPECT_TRUE(ClearDataLog(t.s()));
  const std::vector<std::string> log = folder.LogLines();
  ASSERT_EQ(log.size(), 2u);
  EXPECT_NE(log[0].find("Log Cleared by User"), std::string::npos);
  // Zones are 14 columns wide, so the text has to begin at a zero-based column such as 0, 14 or
  // 28.
  EXPECT_EQ(log[0].find("Log Cleared by User") % 14, 0u) << "in its print zone";
  EXPECT_EQ(log[1], std::string(47, '='));
}

TEST_F(SupportTools, UnwantedGradesLeavesTheKeptStudentsForTheNextOpeningBehindTheCode) {
  Open(School());
  folder.answers = {ui::MsgResult::OK};
  t.host().AnswerInput("9AB", "KEEP");
  // The site sets no code here, so the installation's default is the right one and this answer is
  // wrong.
  t.host().AnswerInput("4242", "verification code");
  EXPECT_EQ(folder.Run([&] { DropUnwantedGrades(t.s()); }), "");
  EXPECT_FALSE(t.Exists("fixdata.dat")) << "a wrong code changes nothing";
  t.host().AnswerInput("9AB", "KEEP");
  t.host().AnswerInput("716", "verification code");
  EXPECT_EQ(folder.Run([&] { DropUnwantedGrades(t.s()); }), "unwanted grades dropped");
  Reopen();
  EXPECT_EQ(Names(folder.Records()), (std::vector<std::string>{"Abel Ann", "Best Bo", "Dunn Di", "Lost Lu", "zzz zzz"}));
  EXPECT_EQ(t.host().PendingAnswers(), 0u);
}

TEST_F(SupportTools, BlindDeleteMovesTheRecordAmongTheEndMarkersBehindTheCode) {
  Open(School());
  folder.answers = {ui::MsgResult::Yes};
  // Taken after the opening, because the count is compared with the one the tool leaves behind.
  const std::uint32_t j = t.s().core.StudentCount;
  t.host().AnswerInput("2", "record number");
  t.host().AnswerInput("716", "verification code");
  EXPECT_EQ(folder.Run([&] { BlindDelete(t.s()); }), "blind delete");
  ASSERT_FALSE(folder.asked.empty());
  EXPECT_EQ(folder.asked[0].title, "Best, Bo");
  EXPECT_EQ(folder.told.back(), "Please Relaunch KVT");
  const std::vector<StudentRecord> after = folder.Records();
  EXPECT_EQ(Names(after),
            (std::vector<std::string>{"Abel Ann", "Cole Cy", "Dunn Di", "Lost Lu", "zzz zzz", "zzz zzz", "zzz zzz"}));
  // The deleted record now carries the end marker's name, so it is sought by its student ID, which
  // it keeps: InGrade makes that "1" and the first three letters of the name. The four remaining
  // students fill indexes 0 to 3.
  std::size_t at = 0;
  while (at < after.size() && after[at].StudentID().substr(0, 4) != "1Bes") ++at;
  EXPECT_GT(at, 3u) << "the deleted record stands among the end markers after the last student";
  EXPECT_EQ(t.s().core.StudentCount, j - 1);
}

TEST_F(SupportTools, BlindDeleteAnsweredNoOrNoNumberChangesNothing) {
  Open(School());
  const std::string before = t.Read("maindata.dat");
  folder.answers = {ui::MsgResult::No};
  // The file has seven records, so "8" is one past its end. Only "2" gets as far as the question,
  // and the No there comes before any code is asked, which is why none is queued.
  for (const char* answer : {"2", "0", "-3", "8", "two"}) {
    t.host().AnswerInput(answer, "record number");
    EXPECT_EQ(folder.Run([&] { BlindDelete(t.s()); }), "") << answer;
  }
  EXPECT_EQ(folder.asked.size(), 1u) << "only the number within the file is asked about";
  EXPECT_EQ(t.Read("maindata.dat"), before);
  EXPECT_EQ(t.host().PendingAnswers(), 0u);
}

// Not the Publisher and not alone: refused before the code is asked.
TEST_F(SupportTools, AStationThatDoesNotKnowEveryStudentIsRefused) {
  Open(School());
  Sharing("edit");
  const std::string before = t.Read("maindata.dat");
  // Both confirmations are scripted to agree, so a refusal can come only from the station's role.
  folder.answers = {ui::MsgResult::OK, ui::MsgResult::Yes};
  t.host().AnswerInput("9", "KEEP");
  EXPECT_EQ(folder.Run([&] { DropUnwantedGrades(t.s()); }), "");
  t.host().AnswerInput("2", "record number");
  EXPECT_EQ(folder.Run([&] { BlindDelete(t.s()); }), "");
  EXPECT_EQ(t.Read("maindata.dat"), before);
  EXPECT_FALSE(t.Exists("fixdata.dat"));
  EXPECT_EQ(t.host().PendingAnswers(), 0u) << "no code asked";
  ASSERT_EQ(folder.told.size(), 2u);
  EXPECT_NE(folder.told[0].find("Only the Publisher"), std::string::npos);
}

// One tool and its script: input is the first thing typed, the grades to keep or the record
// number, and answer is the button pressed at its question. The verification code is the same for
// both tools and so is not part of the row.
struct ToolCut {
  const char* what;
  std::function<void(ProgramState&)> tool;
  const char* input;
  ui::MsgResult answer;
};

// Name and ID are joined because a blind delete gives the record the marker's name; by the ID it
// can still be told from a real marker.
std::vector<std::string> StudentsNow(test::TestState& t) {
  std::vector<std::string> out;
  for (const StudentRecord& r : test::ReadRecords(t, "maindata.dat")) out.push_back(r.NameTrimmed() + "/" + r.StudentID());
  return out;
}

TEST(SupportToolCuts, EveryStudentOldOrNewAfterTheNextOpening) {
  const std::vector<ToolCut> cuts{{"unwanted grades", DropUnwantedGrades, "9A", ui::MsgResult::OK},
                                  {"blind delete", BlindDelete, "2", ui::MsgResult::Yes}};
  for (const ToolCut& c : cuts) {
    const auto run = [&](test::TestState& t, test::DataFolder& f, const std::function<void()>& call) {
      f.answers = {c.answer};
      f.Write(School());
      f.Run([&] { OpenFiles(t.s()); });
      // An empty function means no tool at all, which gives the state before.
      if (call) {
        t.host().AnswerInput(c.input, "");
        t.host().AnswerInput("716", "verification code");
        call();
      }
      t.s().core.studentFile.Close();
      t.s().core.extendFile.Close();
      f.Run([&] { OpenFiles(t.s()); });
      return StudentsNow(t);
    };
    std::vector<std::string> before, after;
    {
      test::TestState t;
      test::DataFolder f(t);
      // The baseline goes through the same two openings as the other runs, so whatever an opening
      // itself changes in the file is not taken for the tool's work.
      before = run(t, f, nullptr);
    }
    {
      test::TestState t;
      test::DataFolder f(t);
      after = run(t, f, [&] { f.Run([&] { c.tool(t.s()); }); });
    }
    // If the tool changed nothing, old and new would be the same and the checks below would prove
    // nothing.
    ASSERT_NE(before, after) << c.what;
    for (test::Cut cut : {test::Cut::Fails, test::Cut::Ends}) {
      // Cuts at the first fault point, then the second and so on, each on a fresh folder. The loop
      // ends with the first n the tool never reaches, and the bound of 200 stops it if that never
      // comes.
      for (std::uint64_t n = 1;; ++n) {
        SCOPED_TRACE(std::string(c.what) + " " + test::CutText(cut, n));
        test::TestState t;
        test::DataFolder f(t);
        bool reached = false;
        const std::vector<std::string> now = run(t, f, [&] { reached = test::CutAt(cut, n, [&] { c.tool(t.s()); }); });
        EXPECT_TRUE(now == before || now == after) << testing::PrintToString(now);
        if (!reached) break;
        ASSERT_LT(n, 200u);
      }
    }
  }
}

}  // namespace
}  // namespace kvt
