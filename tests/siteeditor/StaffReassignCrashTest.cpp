// A removal of a staff code (its entries reassigned across both record
// files, then its line dropped from teacher.dat) ended as a kill would end
// it, and failed, at each of its writes, syncs, renames and removals in
// turn; then the next start's opening. Each file is its old or its new
// self, the code leaves teacher.dat only once every entry has left it,
// and running the removal again finishes it.

#include <gtest/gtest.h>

#include "core/lookup/StaffLookup.h"
#include "core/records/OpenFiles.h"
#include "core/settings/StaffFile.h"
#include "siteeditor/staff/StaffCodes.h"
#include "siteeditor/staff/StaffReassign.h"
#include "tests/siteeditor/StaffFixture.h"
#include "tests/support/FaultRun.h"

namespace kvt::test {
namespace {

struct SchoolFiles {
  std::string students, extensions, teachers;
  bool operator==(const SchoolFiles&) const = default;
};

struct RemovalRun {
  explicit RemovalRun(const StaffKeyMap& as = [](const std::string& k) { return k; }) {
    WriteStaffSchool(t, as);
    Open();
  }
  void Open() {
    DataFolder folder(t);
    ASSERT_EQ(folder.Run([&] { OpenFiles(t.s()); }), "");
  }
  // The files as the next start leaves them.
  SchoolFiles Restarted() {
    t.s().core.studentFile.Close();
    t.s().core.extendFile.Close();
    Open();
    return {t.Read("maindata.dat"), t.Read("extend.dat"), t.Read("teacher.dat")};
  }
  // What the page does once the removal is confirmed.
  StaffReassignment Remove() {
    const StaffReassignment done = ReassignStaffKey(t.s(), "ab", "r1");
    if (done.Done()) RemoveStaffLine(t.s(), "ab", "jon");
    return done;
  }
  TestState t;
};

TEST(StaffReassignCrash, EveryCutLeavesEachFileOldOrNewAndASecondRunFinishes) {
  const SchoolFiles before = RemovalRun().Restarted();
  SchoolFiles after = RemovalRun([](const std::string& k) { return k == "ab" ? std::string("r1") : k; }).Restarted();
  after.teachers = "aasmi\r\nn1none\r\no1offi*\r\nr1rmvd\r\nzzzzzz\r\n";
  {
    RemovalRun run;
    EXPECT_TRUE(run.Remove().Done());
    ASSERT_EQ(run.Restarted(), after);
  }
  // extend.dat is committed first, then maindata.dat, then teacher.dat.
  const std::vector<SchoolFiles> allowed = {
      before,
      {before.students, after.extensions, before.teachers},
      {after.students, after.extensions, before.teachers},
      after,
  };
  std::uint64_t points = 0;
  for (const bool kill : {true, false}) {
    bool reached = true;
    for (std::uint64_t n = 1; reached; ++n) {
      SCOPED_TRACE((kill ? "ended at " : "failed at ") + std::to_string(n));
      RemovalRun run;
      StaffReassignment done;
      const auto remove = [&] { done = run.Remove(); };
      reached = kill ? EndsAtFaultPoint(n, remove) : FailsAtFaultPoint(n, remove);
      points += reached ? 1 : 0;
      const SchoolFiles now = run.Restarted();
      EXPECT_NE(std::find(allowed.begin(), allowed.end(), now), allowed.end());
      if (!kill && reached && now.extensions != after.extensions) {
        EXPECT_FALSE(done.Done());
      }
      if (!kill && !done.Done()) {
        EXPECT_EQ(done.extensionsWritten, now.extensions == after.extensions);
        const std::string told = ReassignStoppedText(done);
        EXPECT_NE(told.find(done.failure), std::string::npos);
        EXPECT_NE(told.find(done.extensionsWritten ? "extend.dat was changed; the student file maindata.dat was not"
                                                   : "Nothing was changed."),
                  std::string::npos);
      }
      EXPECT_TRUE(run.Remove().Done());
      EXPECT_EQ(run.Restarted(), after);
    }
  }
  EXPECT_GE(points, 12u) << "three files, each written, synced and renamed";
}

TEST(StaffReassignCrash, TheExemptMarkCutShortLeavesTheOldOrTheNewStaffFile) {
  const std::string before = kStaffFixtureTeachers;
  const std::string after = "aasmi\r\nabjon\r\nn1none\r\no1offi*\r\nr1rmvd\r\nzzzzzz\r\n";
  std::uint64_t points = 0;
  for (const bool kill : {true, false}) {
    bool reached = true;
    for (std::uint64_t n = 1; reached; ++n) {
      SCOPED_TRACE((kill ? "ended at " : "failed at ") + std::to_string(n));
      RemovalRun run;
      const auto mark = [&] { RewriteStaffItem(run.t.s(), "jon*", "jon"); };
      reached = kill ? EndsAtFaultPoint(n, mark) : FailsAtFaultPoint(n, mark);
      points += reached ? 1 : 0;
      const std::string now = run.Restarted().teachers;
      EXPECT_TRUE(now == before || now == after) << now;
      EXPECT_EQ(StaffCodeOfKey(run.t.s().core.StaffTable, "ab"), now == after ? "jon " : "jon*");
    }
  }
  EXPECT_GE(points, 4u);
}

}  // namespace
}  // namespace kvt::test
