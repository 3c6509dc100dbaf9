// Removing withdrawn students: which ones each rule takes, the report, both
// tools behind the verification code on a station whose file is the whole
// truth, the timers running again, and every write cut short leaving the
// file old or new with a line for each student removed.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/calendar/DayCode.h"
#include "core/records/LostRecords.h"
#include "core/records/OpenFiles.h"
#include "core/records/StudentFile.h"
#include "data/ExtensionRecord.h"
#include "maintenance/withdrawn/WithdrawnRemoval.h"
#include "maintenance/windows/frmRemoveWithdrawn.h"
#include "platform/fs/TextFile.h"
#include "tests/support/DataFolderFixture.h"
#include "tests/support/RecordBuilder.h"
#include "tests/maintenance/UtilitiesFixture.h"
#include "tests/support/FaultRun.h"

namespace kvt::test {
namespace {

using Lines = std::vector<std::string>;

// Tests the removal from the inside out. The rules and the report are checked on single records
// and plain lists. Then both tools run over a small open student file, from the panel button and
// from the rule window, with the code and each message scripted beforehand. Removed students leave
// the student file and gain a line in the exceptions file, so the tests read both. Last, the bare
// removal is cut at each fault point and the file opened again.
std::vector<std::string> Entries(int count, const std::string& dayCode) {
  return std::vector<std::string>(static_cast<std::size_t>(count), "DabA1X" + dayCode);
}

// The W stands third among the six flags. Other records here carry it first, second or sixth and
// count as withdrawn just the same.
StudentRecord Withdrawn(const std::vector<std::string>& history) {
  return RecordBuilder().Name("Wolf Wes").Flags("??W???").History(history).Build();
}

TEST(WithdrawnRules, EachRuleTakesItsRecords) {
  const int today = 100;
  // These give day 70 and day 69 for a today of 100. The limit is strict: an entry exactly 30 days
  // old keeps its record under the 30-day rule, one of 31 days does not.
  const std::string old30 = DayCodeOf(today - 30), old31 = DayCodeOf(today - 31);
  StudentRecord linked = Withdrawn(Entries(21, old31));
  // Slot 22 is the last in the record and holds a link to an extension record here, not an entry.
  // The history goes on elsewhere, so it must not pass for a short one.
  linked.SetHistorySlot(22, HistoryEntry("EXTE0002"));
  // A record without entries falls under the 90-day rule too, having no recent entry to keep it.
  // FiveOrLess goes by the count and not the age: five entries of 30 days are removed, six are
  // kept.
  struct Case {
    const char* what;
    StudentRecord record;
    WithdrawnRule rule;
    bool removed;
  } const cases[] = {
      {"no entries, first rule", Withdrawn({}), WithdrawnRule::NoEntries, true},
      {"one entry, first rule", Withdrawn(Entries(1, old31)), WithdrawnRule::NoEntries, false},
      {"no entries, 90 days", Withdrawn({}), WithdrawnRule::Older90, true},
      {"5 entries", Withdrawn(Entries(5, old30)), WithdrawnRule::FiveOrLess, true},
      {"6 entries", Withdrawn(Entries(6, old30)), WithdrawnRule::FiveOrLess, false},
      {"continued in extension records", linked, WithdrawnRule::FiveOrLess, false},
      {"30 days old", Withdrawn(Entries(1, old30)), WithdrawnRule::Older30, false},
      {"31 days old", Withdrawn(Entries(1, old31)), WithdrawnRule::Older30, true},
      {"31 days old, 60 days", Withdrawn(Entries(1, old31)), WithdrawnRule::Older60, false},
      {"full history, all", Withdrawn(Entries(22, old30)), WithdrawnRule::All, true},
  };
  for (const Case& c : cases) EXPECT_EQ(RemovedUnder(c.record, c.rule, today), c.removed) << c.what;
  EXPECT_TRUE(IsWithdrawn(RecordBuilder().Flags("?????W").Build()));
  EXPECT_FALSE(IsWithdrawn(RecordBuilder().Flags("??????").Build()));
}

TEST(WithdrawnRules, TheReportUnderlinesItsRuleAndCountsTheListed) {
  // The first name comes padded, as it stands in a record, and must be trimmed before it is turned
  // into "Wolf, Wes". The underline is as long as its heading, 58 characters. In the last line the
  // 2 is the number of names listed, while the 7 is passed in.
  const Lines report = WithdrawnReport("9/15/2021 10:00:00 AM", WithdrawnRule::NoEntries, "Students",
                                       {"Wolf Wes                    ", "Yale Yo"}, 7);
  EXPECT_EQ(report, (Lines{"9/15/2021 10:00:00 AM", "Removing the following records with NO discipline entries.",
                           std::string(58, '='), "", "Wolf, Wes", "Yale, Yo", "",
                           "Deleted 2 out of 7 records marked 'Withdrawn'."}));
  // The site's word for its students is put in lower case inside the sentence. An empty list still
  // gets its heading and underline.
  const Lines all = WithdrawnReport("now", WithdrawnRule::All, "Pupils", {}, 0);
  EXPECT_EQ(all[1], "Removing the following records of withdrawn pupils.");
  EXPECT_EQ(all[2].size(), all[1].size());
  EXPECT_EQ(RuleCaption(WithdrawnRule::All, 7, "Pupils"), "Remove all 7 records of withdrawn pupils.");
}

// A small school on the headless screen: two withdrawn students among
// three, and the timers running.
class WithdrawnToolsTest : public UtilitiesTest {
 protected:
  // Adams Ann is withdrawn without entries, Baker Bo is not withdrawn and Cole Cy is withdrawn
  // with six entries. So the first rule takes one student and the rule for all takes two. TODAY
  // comes before the school is built, because Cole's entries use the day code in core.dj.
  WithdrawnToolsTest() {
    ts.OpenDataFiles();
    s().core.extendFile.Write(1, ExtensionHeaderBytes(1));
    TODAY(s());
    const std::vector<StudentRecord> school = {
        RecordBuilder().Name("Adams Ann").StudentID("S1").Flags("?W????").History({}).Build(),
        RecordBuilder().Name("Baker Bo").StudentID("S2").Flags("??????").History({}).Build(),
        RecordBuilder().Name("Cole Cy").StudentID("S3").Flags("W?????").History(Entries(6, s().core.dj)).Build(),
        EndMarkerRecord()};
    // Records in the file are numbered from 1, the vector from 0.
    for (std::uint32_t n = 1; n <= school.size(); ++n) s().core.studentFile.Write(n, school[n - 1].Bytes());
    // The end marker is the fourth record and is not counted.
    s().core.StudentCount = 3;
    s().core.site.VerificationCode = "4242";
    s().core.sharing.NetUserStatus = "publish";
    s().ports.sharing.publishNow = [this](ProgramState&) { ++published; };
    main().NetWorkTimer.SetEnabled(true);
  }
  // Reads through the open file and only up to StudentCount, so a removal that shortens the file
  // but not the count, or the other way round, shows up here.
  Lines Names() {
    Lines out;
    for (std::uint32_t n = 1; n <= s().core.StudentCount; ++n)
      out.push_back(StudentRecord(s().core.studentFile.Read(n)).NameTrimmed());
    return out;
  }
  // The tool runs inside the last click, so the code and the messages have to be queued before
  // this is called.
  void DeleteAllFromThePanel() {
    frmUtilities& u = Open();
    u.cmdDR.UserClick();
    u.cmdDeleteWithdrawn.UserClick();
  }
  int published = 0;
};

TEST_F(WithdrawnToolsTest, DeleteWithdrawnRemovesEveryWithdrawnStudentSortsPublishesAndRestartsTheTimers) {
  host.AnswerInput("4242", "Enter verification code to remove records");
  host.AnswerMessage(ui::MsgResult::OK, " 2 records deleted");
  // An older rescue copy is planted to show that the removal deletes it.
  ts.Write(kRescueCopyFile, "old");
  DeleteAllFromThePanel();
  EXPECT_TRUE(host.Inputs().back().request.masked);
  EXPECT_EQ(Names(), Lines{"Baker Bo"});
  const Lines exceptions = ts.Lines(kExceptionsFile);
  ASSERT_EQ(exceptions.size(), 2u);
  // The exceptions follow the order of the file, and each line begins with the day code and then
  // the student's ID.
  EXPECT_TRUE(exceptions[0].starts_with(s().core.dj + ",S1")) << exceptions[0];
  EXPECT_NE(exceptions[1].find("Cole Cy"), std::string::npos);
  EXPECT_FALSE(ts.Exists(kRescueCopyFile));
  // One publication for the whole removal, not one for each student.
  EXPECT_EQ(published, 1);
  EXPECT_TRUE(main().NetWorkTimer.Enabled());
  EXPECT_EQ(host.PendingAnswers(), 0u);
}

TEST_F(WithdrawnToolsTest, BothToolsRemoveNothingWithoutTheCodeOrOffThePublisher) {
  struct Case {
    const char* what;
    std::string status, shared, answer;
    // Whether the station gets as far as the code. The last two cases give the right code but are
    // refused for their role first, so the code is never queued for them.
    bool asked;
  } const cases[] = {
      {"wrong code", "publish", "", "716", true},
      {"cancelled", "publish", "", "", true},
      {"an Editor of a shared set", "edit", "c:\\share\\", "4242", false},
      {"a Simple Networking Subscriber", "", "c:\\share\\", "4242", false},
  };
  for (const Case& c : cases) {
    for (bool byRule : {false, true}) {
      SCOPED_TRACE(std::string(c.what) + (byRule ? " by rule" : " all"));
      // Wrong answers add up over the run and the third uses up the tries, so each case starts
      // from zero to stand on its own.
      s().maintenance.VerificationCodeFailures = 0;
      s().core.sharing.NetUserStatus = c.status;
      s().core.sharing.SetSharedFolder(c.shared);
      const std::size_t inputs = host.Inputs().size();
      if (c.asked) host.AnswerInput(c.answer, "Enter verification code");
      else host.AnswerMessage(ui::MsgResult::OK, "log back on as a 'Publisher'");
      if (byRule) EXPECT_FALSE(RemoveWithdrawnByRule(s(), WithdrawnRule::All, 2));
      else DeleteWithdrawnStudents(s());
      // Counts the input boxes raised: one where the code is asked, none where the role is
      // refused.
      EXPECT_EQ(host.Inputs().size(), inputs + (c.asked ? 1u : 0u));
      EXPECT_EQ(Names(), (Lines{"Adams Ann", "Baker Bo", "Cole Cy"}));
      EXPECT_FALSE(ts.Exists(kExceptionsFile));
      // Simple Networking leaves no status, so its network timer stays off.
      if (!c.status.empty()) {
        EXPECT_TRUE(main().NetWorkTimer.Enabled());
      }
      EXPECT_EQ(host.PendingAnswers(), 0u);
    }
  }
}

TEST_F(WithdrawnToolsTest, TheRuleWindowRemovesWhatItsRuleTakesReportsAndOpensTheReport) {
  host.AnswerInput("4242", "Enter verification code to remove records");
  host.AnswerMessage(ui::MsgResult::Yes, "view and/or print a list of the deleted records");
  // Cancel here skips the compaction, so the program goes on and the test can look at the timers
  // and files afterwards.
  host.AnswerMessage(ui::MsgResult::Cancel, "Remove blank names?");
  bool shown = false;
  // Runs while the window is open. The removal happens inside the click on cmdRemoveNow, which
  // also closes the window; shown then proves that the script got to its end.
  host.OnModal(frmRemoveWithdrawn::kName, [&shown](ui::Form& f) {
    auto& w = dynamic_cast<frmRemoveWithdrawn&>(f);
    EXPECT_EQ(w.Caption(), "Remove Records of Withdrawn Students");
    EXPECT_EQ(w.optRemoveRule(5).Caption(), "Remove all 2 records of withdrawn students.");
    // The first rule, no entries, is already chosen when the window opens, so pressing the button
    // at once removes Adams Ann alone.
    EXPECT_TRUE(w.optRemoveRule(0).Value());
    w.cmdRemoveNow.UserClick();
    EXPECT_FALSE(w.Loaded());
    shown = true;
  });
  OpenWindow(s(), s().ports.maintenance.showRemoveWithdrawn);
  EXPECT_TRUE(shown);
  // Only the student without entries; the one with six stays.
  EXPECT_EQ(Names(), (Lines{"Baker Bo", "Cole Cy"}));
  const Lines report = ts.Lines(kWithdrawnReportFile);
  // Date, heading, underline, blank line, one name, blank line and the count, which puts the name
  // at index 4 and the count at 6.
  ASSERT_EQ(report.size(), 7u);
  EXPECT_EQ(report[4], "Adams, Ann");
  EXPECT_EQ(report[6], "Deleted 1 out of 2 records marked 'Withdrawn'.");
  ASSERT_EQ(shell().opened.size(), 1u);
  EXPECT_TRUE(shell().opened[0].ends_with(kWithdrawnReportFile));
  EXPECT_EQ(ts.Lines(kExceptionsFile).size(), 1u);
  EXPECT_TRUE(shell().started.empty()) << "no batch file";
  EXPECT_TRUE(main().NetWorkTimer.Enabled());
  EXPECT_EQ(host.PendingAnswers(), 0u);
}

TEST_F(WithdrawnToolsTest, TheRuleRemovalHandsOverToTheCompactionWhichEndsTheProgram) {
  host.AnswerInput("4242", "Enter verification code to remove records");
  host.AnswerMessage(ui::MsgResult::No, "view and/or print a list of the deleted records");
  host.AnswerMessage(ui::MsgResult::OK, "Remove blank names?");
  host.AnswerMessage(ui::MsgResult::OK, "blank names found");
  // The folder is created as well as set, because the exceptions file is copied into it and
  // compared with the local one below.
  s().core.sharing.SetSharedFolder(ts.root().string() + "/share/");
  std::filesystem::create_directories(ts.root() / "share");
  // Agreeing to the compaction ends the program, so the call does not return normally. What
  // remains is fixdata.dat.
  EXPECT_TRUE(EndReason([&] { RemoveWithdrawnByRule(s(), WithdrawnRule::All, 2); }).has_value());
  EXPECT_TRUE(ts.Exists("fixdata.dat"));
  EXPECT_EQ(ts.Read(s().core.sharing.SharedFolder() + kExceptionsFile), ts.Read(kExceptionsFile));
  EXPECT_FALSE(main().NetWorkTimer.Enabled()) << "the program is ending";
  EXPECT_EQ(host.PendingAnswers(), 0u);
}

// Each write of a removal cut short, then the opening: the file is old or
// new as a whole, and no student is gone without his exceptions line.
TEST(WithdrawnRemovalCuts, EveryRecordOldOrNewAndNoneGoneWithoutItsLine) {
  std::vector<StudentRecord> school = Students(6);
  // Three of the six students are withdrawn, and the three exceptions lines expected below are
  // theirs.
  for (std::size_t k : {1u, 3u, 4u}) school[k].SetFlagRegister("??W???");
  school.push_back(Marker());
  const auto names = [](TestState& t) {
    Lines out;
    for (const StudentRecord& r : ReadRecords(t, "maindata.dat")) out.push_back(r.NameTrimmed());
    return out;
  };
  Lines before, after;
  {
    TestState t;
    DataFolder f(t);
    f.Write(school);
    f.Run([&] { OpenFiles(t.s()); });
    before = names(t);
    // The condition accepts every record, yet only the withdrawn ones go: the removal itself picks
    // those out before asking it.
    RemoveWithdrawnRecords(t.s(), [](const StudentRecord&) { return true; });
    // Closed and opened again as in the cut runs below, so that both sides have been through the
    // same steps.
    t.s().core.studentFile.Close();
    t.s().core.extendFile.Close();
    f.Run([&] { OpenFiles(t.s()); });
    after = names(t);
  }
  ASSERT_NE(before, after);
  for (Cut cut : {Cut::Fails, Cut::Ends}) {
    // Each pass starts on a fresh folder and cuts one fault point later. In the last pass the cut
    // lies beyond the removal's end, so the whole removal runs and is checked too.
    for (std::uint64_t n = 1;; ++n) {
      SCOPED_TRACE(CutText(cut, n));
      TestState t;
      DataFolder f(t);
      f.Write(school);
      f.Run([&] { OpenFiles(t.s()); });
      const bool reached =
          CutAt(cut, n, [&] { RemoveWithdrawnRecords(t.s(), [](const StudentRecord&) { return true; }); });
      t.s().core.studentFile.Close();
      t.s().core.extendFile.Close();
      f.Run([&] { OpenFiles(t.s()); });
      const Lines now = names(t);
      EXPECT_TRUE(now == before || now == after) << testing::PrintToString(now);
      // The lines are counted only where the students are gone. An old file still holds everyone,
      // so whether lines were already written is left open there.
      if (now == after) {
        EXPECT_EQ(t.LinesIfAny(kExceptionsFile).size(), 3u);
      }
      if (!reached) break;
      ASSERT_LT(n, 200u);
    }
  }
}

}  // namespace
}  // namespace kvt::test
