// The two writers of the analysis window, ended (as a kill would end them)
// and failed at each of their writes, syncs, renames and removals in turn,
// then the program started again: every student is there once, each
// record its old or its new self, and no bonus entry lost from a history
// or in it twice.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>

#include "analysis/BonusAward.h"
#include "analysis/DateWindow.h"
#include "analysis/custom/BlindFile.h"
#include "analysis/custom/CrossTab.h"
#include "analysis/custom/CustomOutput.h"
#include "analysis/custom/SimulateData.h"
#include "analysis/custom/Snapshots.h"
#include "analysis/custom/TnLFolders.h"
#include "analysis/ethnic/EthnicPrint.h"
#include "analysis/ethnic/EthnicTable.h"
#include "analysis/events/DamagedChain.h"
#include "analysis/frequent/FrequentInfractions.h"
#include "core/records/HistoryChain.h"
#include "core/records/OpenFiles.h"
#include "platform/text/ByteText.h"
#include "tests/support/DataFolderFixture.h"
#include "tests/core/StandingFixture.h"
#include "tests/support/CrashSweep.h"

namespace kvt::test {
namespace {

using Entries = std::vector<std::string>;

struct Student {
  std::string since;
  std::string flags;
  std::string standing;  // demerits and level marks, as the ethnicity count stores them
  Entries history;  // every entry of the chain, sorted
  bool operator==(const Student&) const = default;
};
using Folder = std::map<std::string, std::vector<Student>>;  // name -> each record of it

void PrepareFolder(TestState& t) {
  StudentRecord full = RecordBuilder().Name("Abel Ann").StudentID("S1").DataSince("  ").History(NumberedEntries(22, 1)).Build();
  StudentRecord two = RecordBuilder().Name("Best Bo").StudentID("S2").DataSince("AD").History({Inf('B', 1), Inf('C', 30)}).Build();
  StudentRecord none = RecordBuilder().Name("Cole Cy").StudentID("S3").DataSince("AA").Build();
  DataFolder(t).Write({full, two, none, Marker()});
}

Folder Restarted(TestState& t) {
  StartAgain(t);
  Folder f;
  for (const StudentRecord& r : ReadRecords(t, "maindata.dat")) {
    if (r.IsEndMarker()) continue;
    Student s{r.DataSince(), r.FlagRegister(), r.DemeritCount() + r.LevelMarks(), {}};
    WalkHistoryChain(t.s(), r, [&](const HistoryEntry& e, const EntryPlace&) {
      s.history.emplace_back(e.Text());
      return true;
    });
    std::sort(s.history.begin(), s.history.end());
    f[r.NameTrimmed()].push_back(s);
  }
  return f;
}

RankRow RowOf(ProgramState& s, std::uint32_t n) {
  const StudentRecord r(s.core.studentFile.Read(n));
  return {0, "   0 " + r.NameTrimmed(), n, RTrim(r.StudentID()), r.Name()};
}

struct Writer {
  const char* what;
  std::function<void(ProgramState&)> work;
  std::uint64_t leastPoints = 3;  // a single record write has one point, met ended and failed
};

std::vector<Writer> Writers() {
  return {
      {"the creation codes filled", [](ProgramState& s) { InitDateWindow(s); }},
      {"the bonus awarded",
       [](ProgramState& s) { AwardBonus(s, {RowOf(s, 1), RowOf(s, 2), RowOf(s, 3)}, '2', DayCodeOf(20)); }},
      {"a damaged chain's student marked withdrawn", [](ProgramState& s) { MarkWithdrawnForRepair(s, 2); }, 2},
      {"a damaged chain's student marked withdrawn on an Editor station",
       [](ProgramState& s) {
         s.core.sharing.SetSharedFolder("c:\\kvt\\");
         s.core.sharing.NetUserStatus = "Edit";
         s.core.sharing.NetUserID = "OFFICE2";
         MarkWithdrawnForRepair(s, 2);
       }},
      {"a damaged chain's record deleted", [](ProgramState& s) { DeleteDamagedRecord(s, 2); }},
      {"the ethnicity count's standings stored",
       [](ProgramState& s) { CountEthnicTable(s, EthnicMode::Ethnic, EthnicCodesOf(s)); }},
      {"the export marks of a frequent list",
       [](ProgramState& s) {
         std::vector<FrequentRow> rows;
         for (std::uint32_t n = 1; n <= 3; ++n) rows.push_back({1, StudentRecord(s.core.studentFile.Read(n)).Name(), n, ""});
         MarkForExport(s, rows);
       }},
  };
}

TEST(AnalysisCrashSafety, EveryWriterCutShortLeavesEachStudentOldOrNew) {
  for (const Writer& writer : Writers()) {
    SCOPED_TRACE(writer.what);
    SweepWriter<Folder>(
        PrepareFolder, [&](TestState& t) { OpenAndRun(t, writer.work); }, Restarted, writer.leastPoints,
        [](const Folder& before, const Folder& after, const Folder& now, const CutPoint& at) {
          const std::string where = at.Where();
          EXPECT_TRUE(now.size() == before.size() || now == after) << where << ": a student lost";
          for (const auto& student : now) {
            const std::string& name = student.first;
            const std::vector<Student>& records = student.second;
            ASSERT_EQ(records.size(), 1u) << where << ": " << name;
            const auto was = [&](const Folder& f) { return f.count(name) && f.at(name) == records; };
            EXPECT_TRUE(was(before) || was(after)) << where << ": " << name << " is torn";
          }
        });
    if (::testing::Test::HasFailure()) return;
  }
}

// The export cut at each of its writes, syncs and renames: Ethnicity.CSV
// holds the last export or the new one, never a part, and a failure is
// said.
TEST(AnalysisCrashSafety, TheEthnicityExportCutShortLeavesTheOldFileOrTheNewOne) {
  const std::string old = "old export\r\n";
  std::string fresh;
  const auto exportTable = [](TestState& t) {
    OpenAndRun(t, [](ProgramState& s) {
      EthnicCount count;
      count.codes = {"H ", "W "};
      count.counts = {{{3, 1}, {2, 1}, {1, 0}, {0, 0}, {0, 0}}};
      count.totals = {4, 3, 1, 0, 0};
      const std::string failure = ExportEthnicTable(s, ViewEthnicTable(count, EthnicView::LevelByCode));
      if (!failure.empty()) throw std::runtime_error(failure);
    });
  };
  {
    TestState t;
    PrepareFolder(t);
    WriteAll(t.s().fs, kEthnicCsvFile, old);
    exportTable(t);
    fresh = ReadAll(t.s().fs, kEthnicCsvFile);
  }
  ASSERT_NE(fresh, old);
  bool told = false;
  const auto prepare = [&](TestState& t) {
    PrepareFolder(t);
    WriteAll(t.s().fs, kEthnicCsvFile, old);
    told = false;
  };
  const auto write = [&](TestState& t) {
    try {
      exportTable(t);
    } catch (const std::runtime_error& e) {
      told = std::string(e.what()).find(kEthnicCsvFile) != std::string::npos;
      throw;
    }
  };
  const std::uint64_t points = SweepEveryCut(prepare, write, [&](TestState& t, const CutPoint& at) {
    Restarted(t);
    const std::string now = ReadAll(t.s().fs, kEthnicCsvFile);
    EXPECT_TRUE(now == old || now == fresh) << at.Where();
    if (at.reached && at.cut == Cut::Fails && now == old) {
      EXPECT_TRUE(told) << at.Where() << ": a failed export not said";
    }
  });
  if (::testing::Test::HasFailure()) return;
  EXPECT_GE(points, 3u);
}

// The files of the custom data tool cut at each of their writes, syncs,
// renames and removals: a student file holds its old lines and whole "n/a"
// lines after them, never a part of one, and every history keeps each of
// its entries once (a full one is extended first); a snapshot, an export
// or the hidden names' file is the old file or the new one; a failure is
// told.
TEST(AnalysisCrashSafety, TheCustomDataFilesCutShortHoldWholeLines) {
  struct FileWriter {
    const char* what;
    std::string path;
    std::string old;
    std::function<void(ProgramState&)> work;
    bool growsByLines;
  };
  const auto row = [] {
    CustomRow r;
    r.cells[kCustomName] = "Abel, Ann";
    r.cells[kCustomRecordNo] = "1";
    r.studentId = "S1";
    return CustomRows{r};
  };
  const std::vector<FileWriter> writers = {
      {"the n/a lines", "TnLkvt21\\S2.txt", "Do1B1X" + DayCodeOf(9) + "\t9:30 AM\tGym\r\n",
       [](ProgramState& s) { SimulateData(s, SharedTnLFolder(s), CustomKind::Infractions); }, true},
      {"a snapshot", "TnLkvt21\\Refresh.station.000100.dat", "",
       [&](ProgramState& s) { SnapshotStack(SharedTnLFolder(s), "station").Push(s, Snapshot{"t", {}, row()}); }, false},
      {"the export", "out.csv", "old\r\n", [&](ProgramState& s) { ExportCustomRows(s, "out.csv", row()); }, false},
      {"the hidden names", kBlindFile, "",
       [&](ProgramState& s) { WriteBlindFile(s, "t", MakeGraphRows(row(), kCustomName)); }, false},
      {"the cross-tab", "pairs.csv", "old\r\n",
       [&](ProgramState& s) { ExportCrossTable(s, "pairs.csv", MakeCrossTable(row(), 0, 1)); }, false},
  };
  for (const FileWriter& w : writers) {
    SCOPED_TRACE(w.what);
    const auto prepare = [&](TestState& t) {
      PrepareFolder(t);
      MakeFolderUnlessThere(t.s().fs, "TnLkvt21");
      if (!w.old.empty()) WriteAll(t.s().fs, w.path, w.old);
    };
    std::string fresh;
    Folder students;
    {
      TestState t;
      prepare(t);
      OpenAndRun(t, w.work);
      fresh = ReadAll(t.s().fs, w.path);
      students = Restarted(t);
    }
    ASSERT_NE(fresh, w.old);
    bool told = false;
    const auto prepareUntold = [&](TestState& t) {
      prepare(t);
      told = false;
    };
    const auto write = [&](TestState& t) {
      OpenAndRun(t, [&](ProgramState& st) {
        t.host().SetMessageResponder([&](const ui::MessageRequest&) {
          told = true;
          return std::optional<ui::MsgResult>(ui::MsgResult::OK);
        });
        w.work(st);
      });
    };
    const std::uint64_t points = SweepEveryCut(prepareUntold, write, [&](TestState& t, const CutPoint& at) {
      const std::string where = at.Where();
      EXPECT_EQ(Restarted(t), students) << where << ": an entry lost or doubled";
      const std::string now = t.s().fs.FileExists(w.path) ? ReadAll(t.s().fs, w.path) : std::string();
      if (w.growsByLines) {
        EXPECT_TRUE(now.starts_with(w.old) && fresh.starts_with(now) && now.ends_with("\r\n")) << where;
      } else {
        EXPECT_TRUE(now == w.old || now == fresh) << where;
      }
      if (at.reached && at.cut == Cut::Fails && now != fresh) {
        EXPECT_TRUE(told) << where << ": a failed write not said";
      }
    });
    if (::testing::Test::HasFailure()) return;
    EXPECT_GE(points, 2u);
  }
}

}  // namespace
}  // namespace kvt::test
