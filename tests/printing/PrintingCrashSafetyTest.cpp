// Every file the printing writes, ended (as a kill would end it) and
// failed at each of its writes, syncs, renames and removals in turn: each
// file is left as it was or as the finished work leaves it, and each
// student record is its old or its new self.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/fs/TextFile.h"
#include "printing/clearing/ClearDetentionSlips.h"
#include "printing/clearing/ConfirmationMarks.h"
#include "printing/queue/BuildQueue.h"
#include "printing/queue/QueueLine.h"
#include "core/services/SortFile.h"
#include "printing/reminders/ServeDates.h"
#include "printing/slips/PrintSlips.h"
#include "printing/taskmanager/TaskManagerTexts.h"
#include "tests/printing/PrintingFixture.h"
#include "tests/support/FaultRun.h"
#include "tests/support/PowerCut.h"
#include "platform/fs/FaultPoints.h"

namespace kvt::test {
namespace {

struct Snapshot {
  std::vector<std::optional<std::string>> files;
  std::vector<std::string> records;
};

class PrintingCrashSafety : public PrintingTest {
 protected:
  Snapshot Take(const std::vector<std::string>& files) {
    Snapshot shot;
    for (const std::string& f : files)
      shot.files.push_back(t.Exists(f) ? std::optional<std::string>(t.Read(f)) : std::nullopt);
    // From the disk: a rewrite renames a new file into place, which a
    // handle opened before it does not see.
    const std::string students = t.Read("maindata.dat");
    for (std::uint32_t n = 1; n <= s().core.StudentCount; ++n)
      shot.records.push_back(students.substr(std::min<std::size_t>(students.size(), (n - 1) * StudentRecord::kLength),
                                             StudentRecord::kLength));
    return shot;
  }

  void ExpectOldOrNew(const Snapshot& before, const Snapshot& after, const Snapshot& now,
                      const std::vector<std::string>& files, const std::string& where) {
    for (std::size_t i = 0; i < files.size(); ++i)
      EXPECT_TRUE(now.files[i] == before.files[i] || now.files[i] == after.files[i]) << where << ": " << files[i];
    for (std::size_t i = 0; i < now.records.size(); ++i)
      EXPECT_TRUE(now.records[i] == before.records[i] || now.records[i] == after.records[i])
          << where << ": record " << i + 1;
  }

  using Check = std::function<void(const Snapshot& before, const Snapshot& after, const Snapshot& now,
                                   const std::string& where)>;

  // prepare puts the files back; work is the writer under test; check
  // looks at what must go together.
  void AtEveryPoint(const std::vector<std::string>& files, const std::function<void()>& prepare,
                    const std::function<void()>& work, const Check& check = nullptr) {
    prepare();
    const Snapshot before = Take(files);
    work();
    const Snapshot after = Take(files);
    ASSERT_FALSE(before.files == after.files && before.records == after.records) << "the work wrote nothing";
    std::uint64_t points = 0;
    for (const bool kill : {true, false}) {
      bool reached = true;
      for (std::uint64_t n = 1; reached; ++n) {
        prepare();
        reached = kill ? EndsAtFaultPoint(n, work) : FailsAtFaultPoint(n, work);
        points += reached ? 1 : 0;
        const Snapshot now = Take(files);
        const std::string where = (kill ? "ended at " : "failed at ") + std::to_string(n);
        ExpectOldOrNew(before, after, now, files, where);
        if (check) check(before, after, now, where);
        if (HasFailure()) return;
      }
    }
    EXPECT_GT(points, 1u);
  }
};

TEST_F(PrintingCrashSafety, BuildingTheQueue) {
  s().core.site.BetterListOn = "yes";
  const std::vector<std::string> files{"list.dat", "better.tmp", "Confirmations\\X0999.txt",
                                       "Confirmations\\WhoIsWho.txt"};
  const auto prepare = [&] {
    StudentRecord owing = Owing(3, "S0001").Build();
    owing.SetDemeritCount("77");  // the build refreshes it
    Put(1, owing);
    StudentRecord climbed = Owing(2, "S0002").Build();
    climbed.SetLevelMarks("..2");
    Put(2, climbed);
    WriteLines(s().fs, "list.dat", {"done"});
    if (t.Exists("better.tmp")) s().fs.Kill("better.tmp");
    if (!s().fs.FolderExists("Confirmations")) s().fs.MkDir("Confirmations");
    if (t.Exists("Confirmations\\WhoIsWho.txt")) s().fs.Kill("Confirmations\\WhoIsWho.txt");
    WriteLines(s().fs, "Confirmations\\X0999.txt", {"Aob1A1AB11|0|Lunch|09-14-21|Late|Mr. Smith"});
    WriteLines(s().fs, "Confirmations\\S0002.txt", {"Aob1A1AB11|0|Lunch|09-14-21|Late|Mr. Smith"});
  };
  QueueOptions o;
  o.grades.fill(true);
  o.stages.fill(true);
  // A record the build changed is on file only with the lines it led to:
  // the climb to level One with its better line and its slip.
  const auto together = [](const Snapshot& before, const Snapshot& after, const Snapshot& now,
                           const std::string& where) {
    ASSERT_NE(before.records[1], after.records[1]);
    if (now.records[1] != after.records[1]) return;
    EXPECT_EQ(now.files[0], after.files[0]) << where << ": list.dat";
    EXPECT_EQ(now.files[1], after.files[1]) << where << ": better.tmp";
  };
  AtEveryPoint(files, prepare, [&] { BuildQueue(s(), o); }, together);
}

TEST_F(PrintingCrashSafety, SortingAFile) {
  AtEveryPoint(
      {"list.dat"}, [&] { WriteLines(s().fs, "list.dat", {"smitb", "JONEa", "abcd"}); },
      [&] { SortFile(s(), "list.dat"); });
}

TEST_F(PrintingCrashSafety, ListingAStudentInWhoIsWho) {
  const auto prepare = [&] {
    if (!s().fs.FolderExists("Confirmations")) s().fs.MkDir("Confirmations");
    WriteLines(s().fs, "Confirmations\\WhoIsWho.txt", {"S0009     ,Zed Zane"});
    s().core.CurrentRecord = RecordBuilder().Name("Smith Anna").StudentID("S0001").Build();
    s().core.CurrentRecordNo = 1;
  };
  AtEveryPoint({"Confirmations\\WhoIsWho.txt"}, prepare, [&] { WhoIsWho(s()); });
}

TEST_F(PrintingCrashSafety, SavingAndRepairingTheServeDates) {
  const std::vector<std::string> seven{"246,\"Lunch on:\"", "X,\"\"", "X,\"\"", "X,\"\"", "X,\"\"", "X,\"\"", "X,\"\""};
  AtEveryPoint(
      {kReminderFile}, [&] { WriteLines(s().fs, kReminderFile, seven); },
      [&] { SaveReminder(s(), 2, "35", "After school"); });
  answer = ui::MsgResult::OK;
  std::vector<std::string> damaged = seven;
  damaged[3] = "garbage";
  AtEveryPoint(
      {kReminderFile}, [&] { WriteLines(s().fs, kReminderFile, damaged); }, [&] { FillReminders(s()); });
}

TEST_F(PrintingCrashSafety, KeepingTheGradeBoxes) {
  AtEveryPoint(
      {"Pelk.txt"}, [&] { WriteLines(s().fs, "Pelk.txt", std::vector<std::string>(13, "1")); },
      [&] { WriteGradeBoxes(s(), {1, 0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}); });
}

TEST_F(PrintingCrashSafety, MarkingConfirmationsPrinted) {
  const auto prepare = [&] {
    if (!s().fs.FolderExists("Confirmations")) s().fs.MkDir("Confirmations");
    WriteLines(s().fs, "Confirmations\\S0001.txt",
               {"Aob1A1AB11|0|Lunch|09-14-21|Late|Mr. Smith", "Dab1A1AB23| 1|Hall|09-13-21|Rude|Mr. Smith"});
  };
  AtEveryPoint({"Confirmations\\S0001.txt"}, prepare, [&] { MarkConfirmationsPrinted(s(), "S0001.txt"); });
}

TEST_F(PrintingCrashSafety, PrintingAConfirmationSlip) {
  const std::vector<std::string> files{"list.dat", "Confirmations\\S0001.txt", "Confirmations\\Tag4Clear"};
  const auto prepare = [&] {
    Put(1, Owing(1, "S0001").Build());
    if (!s().fs.FolderExists("Confirmations")) s().fs.MkDir("Confirmations");
    if (t.Exists("Confirmations\\Tag4Clear")) s().fs.Kill("Confirmations\\Tag4Clear");
    WriteLines(s().fs, "Confirmations\\S0001.txt", {"Dab1A1AB21| 0|Hall|09-13-21|Rude|Mr. Smith"});
    WriteLines(s().fs, "list.dat", {"smita1001", ConfirmationQueueLine("smit", '2', 'x', 1)});
  };
  AtEveryPoint(files, prepare, [&] { PrintSlips(s()); });
}

// The clearing writes the whole school at once: every student is cleared
// or none, and the queue file loses its cleared line only after that.
TEST_F(PrintingCrashSafety, ClearingTheContactHomeList) {
  AtEveryPoint(
      {"callhome.dat"}, [&] { WriteLines(s().fs, "callhome.dat", {"1001,\"Smith Anna\"", "zzzzz"}); },
      [&] { ClearContactHome(s()); });
}

TEST_F(PrintingCrashSafety, KeepingAnEditorsGrade) {
  answer = ui::MsgResult::No;
  s().core.sharing.NetUserStatus = "Edit";
  const auto prepare = [&] {
    WriteLines(s().fs, "PelkX.txt", {""});
    // A run in a child process leaves this process's answer unused.
    if (t.host().PendingAnswers() == 0) t.host().AnswerInput("7", kEditorGradeQuestion);
  };
  AtEveryPoint({"PelkX.txt"}, prepare, [&] { ClearDetentionSlips(s()); });
}

TEST_F(PrintingCrashSafety, ClearingTheSlips) {
  answer = ui::MsgResult::Yes;
  s().core.kvt.FreshStartOn = "yes";
  s().core.kvt.CreditMask = 4;
  const std::vector<std::string> files{"list.dat", "Confirmations\\S0001.txt"};
  const auto prepare = [&] {
    t.OpenDataFiles();  // the file a finished run renamed into place
    Put(1, Owing(1, "S0001").ConsequenceByte(kOwes | 2).Build());
    StudentRecord nonProgressive = Owing(1, "S0002").ConsequenceByte(0).Build();
    nonProgressive.SetLevelMarks("\\..");
    Put(2, nonProgressive);
    Put(3, Owing(2, "S0003").ConsequenceByte(kOwes | 4).Flags("??????").Build());
    Put(4, Owing(3, "S0004").ConsequenceByte(kOwes | 8).ConsequenceMask(2 | 4 | 8).History({Inf('A', 0, '3')}).Build());
    WriteLines(s().fs, "list.dat", {"smita1001"});
    if (!s().fs.FolderExists("Confirmations")) s().fs.MkDir("Confirmations");
    WriteLines(s().fs, "Confirmations\\S0001.txt",
               {"Auto1x5A10| 1|Lunch|09-14-21|Late|Mr. Smith", "Dab1A1AB21| 0|Hall|09-13-21|Rude|Mr. Smith"});
  };
  const auto together = [](const Snapshot& before, const Snapshot& after, const Snapshot& now,
                           const std::string& where) {
    EXPECT_TRUE(now.records == before.records || now.records == after.records) << where << ": some students cleared";
    if (now.files[1] != before.files[1]) {
      EXPECT_EQ(now.records, after.records) << where << ": purged first";
    }
  };
  AtEveryPoint(files, prepare, [&] { ClearDetentionSlips(s()); }, together);
}

// The clearing's school: students owing, cleared by credit, at the top of
// the ladder, and their queue files.
class PrintingCrashSafetyClearFailure : public PrintingCrashSafety {
 protected:
  void SetUp() override {
    answer = ui::MsgResult::Yes;
    s().core.kvt.FreshStartOn = "yes";
    s().core.kvt.CreditMask = 4;
  }
  void Prepare() {
    t.OpenDataFiles();
    Put(1, Owing(1, "S0001").ConsequenceByte(kOwes | 2).Build());
    Put(2, Owing(2, "S0002").ConsequenceByte(kOwes | 4).Flags("??????").Build());
    Put(3, Owing(3, "S0003").ConsequenceByte(kOwes | 8).ConsequenceMask(2 | 4 | 8).History({Inf('A', 0, '3')}).Build());
    WriteLines(s().fs, "list.dat", {"smita1001"});
    if (!s().fs.FolderExists("Confirmations")) s().fs.MkDir("Confirmations");
    WriteLines(s().fs, "Confirmations\\S0001.txt",
               {"Auto1x5A10| 1|Lunch|09-14-21|Late|Mr. Smith", "Dab1A1AB21| 0|Hall|09-13-21|Rude|Mr. Smith"});
    WriteLines(s().fs, "Confirmations\\S0003.txt", {"Dab1A1AB23| 0|Hall|09-13-21|Rude|Mr. Smith"});
  }
};

// A write failing anywhere in the clearing is told once, with the file and
// its folder, and ends nothing; clearing again then finishes the work.
TEST_F(PrintingCrashSafetyClearFailure, AFailedWriteIsToldAndClearingAgainFinishes) {
  const std::vector<std::string> files{"list.dat", "Confirmations\\S0001.txt", "Confirmations\\S0003.txt"};
  Prepare();
  const Snapshot before = Take(files);
  ClearDetentionSlips(s());
  const Snapshot after = Take(files);
  ASSERT_NE(before.records, after.records);
  ASSERT_TRUE(told.empty());
  std::uint64_t n = 1;
  for (;; ++n) {
    const std::string where = "failed at " + std::to_string(n);
    Prepare();
    told.clear();
    fault_points::Arm(n, fault_points::Action::Fail);
    EXPECT_NO_THROW(ClearDetentionSlips(s())) << where;
    const bool reached = fault_points::Passed() >= n;
    fault_points::Disarm();
    if (!reached) {
      EXPECT_TRUE(told.empty()) << where;
      break;
    }
    if (told.empty()) {
      // A folder sync after the new file is in place: the work is whole.
      const Snapshot now = Take(files);
      EXPECT_EQ(now.records, after.records) << where << ": nothing told";
      EXPECT_EQ(now.files, after.files) << where << ": nothing told";
      continue;
    }
    ASSERT_EQ(told.size(), 1u) << where;
    EXPECT_NE(told[0].find("Error "), std::string::npos) << where << ": " << told[0];
    EXPECT_NE(told[0].find(" while writing "), std::string::npos) << where << ": " << told[0];
    ExpectOldOrNew(before, after, Take(files), files, where);
    told.clear();
    t.OpenDataFiles();
    ClearDetentionSlips(s());
    EXPECT_TRUE(told.empty()) << where;
    const Snapshot again = Take(files);
    EXPECT_EQ(again.records, after.records) << where;
    EXPECT_EQ(again.files, after.files) << where;
    if (HasFailure()) return;
  }
  EXPECT_GT(n, 3u);
}

// The power cut before each write, sync, rename and removal of the
// clearing, and once after it: the disk keeps what was synced and some of
// the rest. Every student is cleared or none, a student file of cleared students finds the
// extension record its fresh start went into, and a finished clearing is
// on the disk whole.
TEST_F(PrintingCrashSafetyClearFailure, APowerCutAtAnyPointClearsEveryStudentOrNone) {
  const std::vector<std::string> files{"list.dat", "Confirmations\\S0001.txt", "Confirmations\\S0003.txt"};
  // At the top of the ladder with a full record: the fresh start needs an
  // extension record.
  std::vector<std::string> full{Inf('A', 0, '3')};
  for (const std::string& e : NumberedEntries(21, 20)) full.push_back(e);
  const auto prepare = [&] {
    t.Write("extend.dat", ExtensionHeaderBytes(1));  // a cut's longer one gone: the same record number each run
    Prepare();
    Put(4, Owing(3, "S0004").ConsequenceByte(kOwes | 8).ConsequenceMask(2 | 4 | 8).History(full).Build());
  };
  prepare();
  const Snapshot before = Take(files);
  ClearDetentionSlips(s());
  const Snapshot after = Take(files);
  const std::string extendAfter = t.Read("extend.dat");
  ASSERT_NE(before.records, after.records);
  ASSERT_GT(extendAfter.size(), ExtensionHeaderBytes(1).size()) << "no fresh start needed an extension record";
  std::uint64_t n = 1;
  for (bool reached = true; reached; ++n) {
    for (const std::uint64_t seed : PowerCutSeeds(n)) {
      const std::string where = "power cut at " + std::to_string(n) + ", seed " + std::to_string(seed);
      prepare();
      {
        PowerCut power(t.root(), seed);
        reached = PowerCutAt(power, n, [&] { ClearDetentionSlips(s()); });
      }
      const Snapshot now = Take(files);
      if (!reached) {
        EXPECT_EQ(now.records, after.records) << where << ": the power cut after the clearing took some of it";
        EXPECT_EQ(now.files, after.files) << where;
        continue;
      }
      ExpectOldOrNew(before, after, now, files, where);
      EXPECT_TRUE(now.records == before.records || now.records == after.records) << where << ": some students cleared";
      if (now.records == after.records) {
        EXPECT_EQ(t.Read("extend.dat"), extendAfter) << where << ": a fresh start's extension record is not on the disk";
      }
      if (HasFailure()) return;
    }
  }
  EXPECT_GT(n, 3u);
}

}  // namespace
}  // namespace kvt::test
