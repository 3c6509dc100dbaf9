// The grade bump-up: last year's folder under a parent whose name holds
// "kvt2" gives this year's folder beside it, every student one grade up,
// the settings carried, the pointer moved; a cut at any write leaves last
// year's folder and either no new year or the whole of it.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/records/OpenFiles.h"
#include "core/settings/PointerFile.h"
#include "maintenance/endofterm/BumpUp.h"
#include "maintenance/endofterm/GradeBump.h"
#include "maintenance/endofterm/NewYearFolder.h"
#include "platform/fs/TextFile.h"
#include "tests/support/DataFolderFixture.h"
#include "tests/maintenance/UtilitiesFixture.h"
#include "tests/support/FaultRun.h"

namespace kvt::test {
namespace {

using Lines = std::vector<std::string>;
using ui::MsgResult;

constexpr const char* kLastYear = "c:\\kvt2020data\\kvt20";
constexpr const char* kNewYear = "c:\\kvt2020data\\kvt21";

StudentRecord Pupil(const std::string& name, char grade, const std::string& flags = "??????") {
  StudentRecord r = RecordBuilder()
                        .Name(name)
                        .StudentID("ID" + name.substr(0, 3))
                        .Phone("555-0100")
                        .Grade(grade)
                        .Flags(flags)
                        .RollKey("ab")
                        .History({"Dab11XAB", "Ro1001AC"})
                        .Build();
  r.SetAdvisorKey("cd");
  r.SetRestartSince("AC");
  r.SetLevelMarks("\\+2");
  return r;
}

// What the new year holds of a pupil: only grade, keys, restart, marks,
// history and DataSince differ.
StudentRecord NewYearPupil(const std::string& name, char grade) {
  StudentRecord r =
      RecordBuilder().Name(name).StudentID("ID" + name.substr(0, 3)).Phone("555-0100").Grade(grade).RollKey("n1").Build();
  r.SetAdvisorKey("n1");
  r.SetDataSince("CD");
  return r;
}

class GradeBumpTest : public UtilitiesTest {
 protected:
  GradeBumpTest() { Prepare(); }

  void Prepare() {
    s().core.studentFile.Close();
    s().core.extendFile.Close();
    std::filesystem::remove_all(ts.root() / "kvt2020data");
    for (const std::string& name : s().fs.List(s().BasePath() + "grade.*")) s().fs.Kill(s().BasePath() + name);
    s().fs.ChDir("c:\\");
    s().fs.MkDir("c:\\kvt2020data");
    s().fs.MkDir(kLastYear);
    s().fs.ChDir(kLastYear);
    school = {Pupil("Adams Ann", '6'), Pupil("Gray Gus", '7'), Pupil("Baker Bo", '8'), Pupil("Cole Cy", '9'),
              Pupil("Dean Di", '7', "W?????"), Pupil("Eve Em", '#'), Pupil("Zyyy", '6'), Pupil("Fox Fi", '6')};
    ts.Write("maindata.dat", RecordBytes(school) + EndMarkerRecord().Bytes());
    ts.Write("extend.dat", ExtensionHeaderBytes(3) + std::string(2 * ExtensionRecord::kLength, 'x'));
    ts.Write("kvt.dat", "Lincoln Middle\r\n6789\r\n");
    ts.Write("site.dat", "site line\r\ndone\r\n");
    ts.Write("teacher.dat", "abjone\r\ncdsmit\r\nn1none\r\nzzzzzz\r\n");
    ts.Write("maker.dat", "maker\r\n");
    ts.Write(s().BasePath() + kPointerFileName, std::string(kLastYear) + "\r\n");
    ts.OpenDataFiles();
    s().core.StudentCount = static_cast<std::uint32_t>(school.size());
    s().core.kvt.GradeCodes = "6789";
    s().core.dj = "CD";
    s().core.sharing.ModSetActive = false;
  }
  std::string Bump() {
    return EndReason([&] {
             BumpUpGradeLevels(s(), [&](const std::string& name) { leftBehind.push_back(name); });
           }).value_or("");
  }
  std::string In(const std::string& folder, const std::string& name) { return folder + "\\" + name; }
  std::string Pointer() { return ReadExistingPointerFile(s().fs, s().BasePath() + kPointerFileName).dataFolder; }
  void AnswerTheBumpQuestions(MsgResult exportThem) {
    host.AnswerMessage(MsgResult::OK, "This special routine");
    host.AnswerMessage(MsgResult::OK, "Your current grades include: 6th 7th 8th 9th.");
    host.AnswerMessage(exportThem, "WERE in 9th grade");
  }

  std::vector<StudentRecord> school;
  Lines leftBehind;
};

TEST_F(GradeBumpTest, TheNewYearHoldsEveryStudentOneGradeUpAndTheTopGradeIsExportedAndMerged) {
  const std::string lastYearStudents = ts.Read("maindata.dat");
  AnswerTheBumpQuestions(MsgResult::Yes);
  host.AnswerMessage(MsgResult::Yes, "An export file of students now in 10th grade has been found.");
  host.AnswerMessage(MsgResult::Yes, "delete last year's staff codes");
  host.AnswerMessage(MsgResult::OK, "Now relaunch your program.");
  EXPECT_EQ(Bump(), "students bumped up");
  EXPECT_EQ(host.PendingAnswers(), 0u);

  EXPECT_EQ(ts.Read(In(kNewYear, "maindata.dat")),
            RecordBytes({NewYearPupil("Adams Ann", '7'), NewYearPupil("Gray Gus", '8'), NewYearPupil("Baker Bo", '9'),
                         EndMarkerRecord()}));
  // The 9th grade went on as 10th ("A") into its own file, then into the merge.
  EXPECT_EQ(ts.Read(In(kNewYear, "MergeGrade.dat")), RecordBytes({NewYearPupil("Cole Cy", 'A'), EndMarkerRecord()}));
  EXPECT_TRUE(s().fs.List(s().BasePath() + "grade.*").empty());
  EXPECT_EQ(leftBehind, (Lines{"Dean Di"}));

  EXPECT_EQ(ts.Read(In(kNewYear, "extend.dat")), ExtensionHeaderBytes(1));
  for (const char* carried : {"kvt.dat", "site.dat", "maker.dat"})
    EXPECT_EQ(ts.Read(In(kNewYear, carried)), ts.Read(In(kLastYear, carried))) << carried;
  EXPECT_FALSE(ts.Exists(In(kNewYear, "flag.dat")));
  EXPECT_FALSE(ts.Exists(In(kNewYear, "mdc.txt")));
  EXPECT_EQ(ts.Lines(In(kNewYear, "teacher.dat")), (Lines{"n1none", "o1offi*", "r1rmvd", "zzzzzz"}));
  EXPECT_EQ(Pointer(), kNewYear);
  EXPECT_EQ(ts.Read(In(kLastYear, "maindata.dat")), lastYearStudents);
  EXPECT_FALSE(s().fs.FolderExists(std::string(kNewYear) + kBumpWorkSuffix));
}

TEST_F(GradeBumpTest, WithoutExportTheTopGradeStaysBehindAndARedirectedPointerIsMoved) {
  ts.Write(s().BasePath() + kPointerFileName, "Redirect\r\nc:\\kvt\\where.txt\r\n");
  ts.Write("c:\\kvt\\where.txt", std::string(kLastYear) + "\r\nkept\r\n");
  ts.Write("flag.dat", "flags\r\n");
  // A run cut short before left its work folder behind.
  s().fs.MkDir(std::string(kNewYear) + kBumpWorkSuffix);
  ts.Write(In(std::string(kNewYear) + kBumpWorkSuffix, "stale.txt"), "half");
  AnswerTheBumpQuestions(MsgResult::No);
  host.AnswerMessage(MsgResult::No, "delete last year's staff codes");
  host.AnswerMessage(MsgResult::OK, "Now relaunch your program.");
  EXPECT_EQ(Bump(), "students bumped up");

  EXPECT_EQ(Names(ReadRecords(ts, In(kNewYear, "maindata.dat"))),
            (Lines{"Adams Ann", "Gray Gus", "Baker Bo", std::string(kEndMarkerName)}));
  EXPECT_EQ(leftBehind, (Lines{"Cole Cy", "Dean Di"}));
  EXPECT_FALSE(ts.Exists(In(kNewYear, "MergeGrade.dat")));
  EXPECT_EQ(ts.Read(In(kNewYear, "teacher.dat")), ts.Read(In(kLastYear, "teacher.dat")));
  EXPECT_EQ(ts.Read(In(kNewYear, "flag.dat")), "flags\r\n");
  EXPECT_EQ(ts.Lines("c:\\kvt\\where.txt"), (Lines{kNewYear, "kept"}));
  EXPECT_EQ(ts.Lines(s().BasePath() + kPointerFileName), (Lines{"Redirect", "c:\\kvt\\where.txt"}));
  EXPECT_FALSE(ts.Exists(In(kNewYear, "stale.txt")));
}

TEST_F(GradeBumpTest, TheWordSetKeepsGradesAndKeysAndAsksNothing) {
  ts.Write("mdc.txt", "pods\r\n");
  school[1].SetGradeCode('X');
  ts.Write("maindata.dat", RecordBytes(school) + EndMarkerRecord().Bytes());
  host.AnswerMessage(MsgResult::OK, "Inmates have been rolled over");
  EXPECT_EQ(Bump(), "new year folder made");
  EXPECT_EQ(host.PendingAnswers(), 0u);
  const std::vector<StudentRecord> now = ReadRecords(ts, In(kNewYear, "maindata.dat"));
  EXPECT_EQ(Names(now), (Lines{"Adams Ann", "Baker Bo", "Cole Cy", std::string(kEndMarkerName)}));
  EXPECT_EQ(now[0].GradeCode(), '6');
  EXPECT_EQ(now[0].RollKey(), "ab");
  EXPECT_EQ(now[0].AdvisorKey(), "cd");
  EXPECT_EQ(now[0].History(), std::string(176, '/'));
  EXPECT_EQ(ts.Read(In(kNewYear, "mdc.txt")), "pods\r\n");
}

TEST_F(GradeBumpTest, AYearWithStudentsIsWrittenOverOnlyWithTheSupportCode) {
  s().fs.MkDir(kNewYear);
  const std::string theirs = RecordBytes({Pupil("Other Ona", '7'), EndMarkerRecord()});
  ts.Write(In(kNewYear, "maindata.dat"), theirs);
  ts.Write(In(kNewYear, "photo.jpg"), "jpeg");
  const auto refused = [&](const std::string& answer, const std::string& told) {
    AnswerTheBumpQuestions(MsgResult::No);
    host.AnswerMessage(MsgResult::OK, "already exists. Are you sure");
    if (!answer.empty()) host.AnswerInput(answer, "Enter the SK number");
    host.AnswerMessage(MsgResult::OK, told);
    EXPECT_EQ(Bump(), "");
    EXPECT_EQ(ts.Read(In(kNewYear, "maindata.dat")), theirs) << answer;
    EXPECT_EQ(Pointer(), kLastYear);
  };
  refused("", "none is set up here");  // no support code: nothing is asked
  s().install.supportCode = "SK7";
  refused("sk8", "Incorrect code! Dictory has not been changed.");

  AnswerTheBumpQuestions(MsgResult::No);
  host.AnswerMessage(MsgResult::OK, "already exists. Are you sure");
  host.AnswerInput("sk7", "Enter the SK number");
  host.AnswerMessage(MsgResult::No, "delete last year's staff codes");
  host.AnswerMessage(MsgResult::OK, "Now relaunch your program.");
  EXPECT_EQ(Bump(), "students bumped up");
  EXPECT_TRUE(host.Inputs().back().request.masked);
  EXPECT_EQ(Names(ReadRecords(ts, In(kNewYear, "maindata.dat"))).front(), "Adams Ann");
  EXPECT_EQ(ts.Read(In(kNewYear, "photo.jpg")), "jpeg");
  EXPECT_EQ(ts.Read(In(kNewYear, "kvt.dat")), ts.Read(In(kLastYear, "kvt.dat")));
  EXPECT_FALSE(s().fs.FolderExists(std::string(kNewYear) + kBumpWorkSuffix));
  EXPECT_EQ(Pointer(), kNewYear);
}

TEST_F(GradeBumpTest, OutsideLastYearsFolderItSwitchesThereOrStops) {
  s().fs.MkDir("c:\\kvt2020data\\other");
  s().fs.ChDir("c:\\kvt2020data\\other");
  host.AnswerMessage(MsgResult::No, "You must first be in a directory named kvt20");
  EXPECT_EQ(Bump(), "");
  EXPECT_FALSE(s().fs.FolderExists(kNewYear));

  host.AnswerMessage(MsgResult::Yes, "You must first be in a directory named kvt20");
  host.AnswerMessage(MsgResult::Cancel, "This special routine");
  EXPECT_EQ(Bump(), "");
  EXPECT_TRUE(NamesEqual(s().fs.CurDir(), kLastYear)) << s().fs.CurDir();
  EXPECT_TRUE(s().core.studentFile.IsOpen());
  EXPECT_FALSE(s().fs.FolderExists(kNewYear));
}

TEST_F(GradeBumpTest, TheInstallationChoicesPressTheButtonCaptionedHappyNewYear) {
  AnswerTheBumpQuestions(MsgResult::No);
  host.AnswerMessage(MsgResult::No, "delete last year's staff codes");
  host.AnswerMessage(MsgResult::OK, "Now relaunch your program.");
  EXPECT_EQ(EndReason([&] { OpenWindow(s(), s().ports.maintenance.bumpUp); }).value_or(""), "students bumped up");
  const frmUtilities& u = s().forms->Get<frmUtilities>();
  EXPECT_EQ(u.cmdBumpUp.Caption(), "Happy New Year");
  EXPECT_FALSE(u.Visible());
  EXPECT_TRUE(s().fs.FileExists(In(kNewYear, "maindata.dat")));
}

TEST_F(GradeBumpTest, TheTimersRunAgainWhenTheBumpStops) {
  s().core.sharing.NetUserStatus = "publish";  // a station whose timers run
  main().NetWorkTimer.SetEnabled(true);
  frmUtilities& u = Open();
  u.cmdEndSemester.UserClick();
  std::optional<bool> runningWhileAsked;
  host.SetMessageResponder([&](const ui::MessageRequest&) -> std::optional<MsgResult> {
    runningWhileAsked = main().NetWorkTimer.Enabled();
    return MsgResult::Cancel;
  });
  u.cmdBumpUp.UserClick();
  EXPECT_EQ(runningWhileAsked, false);
  EXPECT_TRUE(main().NetWorkTimer.Enabled());
  EXPECT_FALSE(s().fs.FolderExists(kNewYear));
}

// Cut at each write, then started from wherever the pointer names: last
// year's folder as it was and no year beside it, or the whole new year.
TEST_F(GradeBumpTest, ACutLeavesLastYearOrTheWholeNewYear) {
  const auto answerAll = [&] {
    host.SetMessageResponder([](const ui::MessageRequest& q) -> std::optional<MsgResult> {
      if (q.buttons == ui::MsgButtons::YesNo) return MsgResult::No;
      return MsgResult::OK;
    });
  };
  answerAll();
  Bump();
  const std::string golden = ts.Read(In(kNewYear, "maindata.dat"));
  const std::string lastYear = ts.Read(In(kLastYear, "maindata.dat"));
  std::uint64_t points = 0;
  for (const Cut cut : {Cut::Ends, Cut::Fails}) {
    bool reached = true;
    for (std::uint64_t n = 1; reached; ++n) {
      Prepare();
      answerAll();
      reached = CutAt(cut, n, [&] { Bump(); });
      points += reached ? 1 : 0;
      const std::string at = CutText(cut, n);
      ASSERT_EQ(ts.Read(In(kLastYear, "maindata.dat")), lastYear) << at;
      if (s().fs.FolderExists(kNewYear)) {
        ASSERT_EQ(ts.Read(In(kNewYear, "maindata.dat")), golden) << at;
        for (const char* carried : {"kvt.dat", "site.dat", "teacher.dat", "maker.dat"})
          ASSERT_EQ(ts.Read(In(kNewYear, carried)), ts.Read(In(kLastYear, carried))) << at << " " << carried;
      } else {
        ASSERT_EQ(Pointer(), kLastYear) << at;
      }
      if (cut == Cut::Fails) {
        EXPECT_FALSE(s().fs.FolderExists(std::string(kNewYear) + kBumpWorkSuffix)) << at;
      }
      // The start opens the folder named, whole.
      s().core.studentFile.Close();
      s().core.extendFile.Close();
      s().fs.ChDir(Pointer());
      DataFolder folder(ts);
      ASSERT_EQ(folder.Run([&] { OpenFiles(s()); }), "") << at;
      ASSERT_EQ(s().core.StudentCount, Pointer() == kNewYear ? 3u : 8u) << at;
    }
  }
  EXPECT_GT(points, 10u);
}

TEST(GradeLadder, TheGradeAfterEachCode) {
  const std::pair<char, char> cases[] = {{'K', '1'}, {'8', '9'}, {'9', 'A'}, {'D', 'E'}, {'E', 'X'}, {'X', 'X'}, {'#', 'X'}};
  for (const auto& [code, after] : cases) EXPECT_EQ(LadderCodeAfter(code), after) << code;
  // A top grade of 14th leaves as "X": the export file is Grade.X.
  EXPECT_EQ(ChooseBump("CDE", true, false, "CD").leaving, 'X');
  EXPECT_EQ(ChooseBump("CDE", false, false, "CD").leaving, 'E');
  EXPECT_EQ(ChooseBump("CDE", true, true, "CD").exportMode, false);
}

}  // namespace
}  // namespace kvt::test
