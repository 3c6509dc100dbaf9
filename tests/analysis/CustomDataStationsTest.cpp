// Two stations giving the school's time-and-location files their "n/a"
// lines at the same moment, over a local folder and over the private
// network share (each station on its own mount): each appends whole lines
// after what the file holds, so the real line stays first and no line of
// either station is lost or torn.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>

#include "analysis/custom/CollectData.h"
#include "analysis/custom/SimulateData.h"
#include "analysis/custom/TnLFolders.h"
#include "platform/fs/TextFile.h"
#include "tests/analysis/AnalysisFixture.h"
#include "tests/support/SharingStations.h"

namespace kvt::test {
namespace {

constexpr int kStudents = 12, kEntries = 15;

void SchoolOf(Station& st) {
  std::vector<StudentRecord> kids;
  for (int k = 0; k < kStudents; ++k) {
    std::vector<std::string> history;
    for (int e = 0; e < kEntries; ++e) history.push_back(Inf('B', e));
    kids.push_back(RecordBuilder().Name("Kid" + std::to_string(100 + k) + " Ann").StudentID("S" + std::to_string(k)).History(history).Build());
  }
  WriteDataSet(st.t, kids, "AA");
  st.t.OpenDataFiles();
  CountStudents(st.s());
  TODAY(st.s());
}

void BothAtOnce(const SharedFolder& share) {
  Station a{"FRONT-PC"}, b{"BACK-PC"};
  a.Join(share.front, true);
  b.Join(share.back, false);
  SchoolOf(a);
  SchoolOf(b);
  // Live stations wait for each other's lock as the program does.
  for (Station* st : {&a, &b}) st->s().core.sharedLockWait.sleep = nullptr;
  const std::string real = Inf('B', 0) + "\t9:30 AM\tGym";
  MakeFolderUnlessThere(a.s().fs, FolderPathOf(SharedTnLFolder(a.s())));
  WriteAll(a.s().fs, SharedTnLFolder(a.s()) + "S0.txt", real + "\r\n");
  std::fflush(nullptr);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    const bool whole = SimulateData(b.s(), SharedTnLFolder(b.s()), CustomKind::Infractions).complete;
    ::_exit(whole ? 0 : 1);
  }
  const SimulateResult mine = SimulateData(a.s(), SharedTnLFolder(a.s()), CustomKind::Infractions);
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the other station's run failed";
  EXPECT_TRUE(mine.complete);
  for (int k = 0; k < kStudents; ++k) {
    const std::string id = "S" + std::to_string(k);
    SCOPED_TRACE(id);
    std::vector<std::string> lines = SplitLines(ReadAll(a.s().fs, SharedTnLFolder(a.s()) + id + ".txt"));
    ASSERT_FALSE(lines.empty());
    if (k == 0) {
      EXPECT_EQ(lines.front(), real) << "the real line stays first";
      lines.erase(lines.begin());
    }
    std::vector<std::string> expected;
    for (int e = 0; e < kEntries; ++e) {
      for (int station = 0; station < 2; ++station) expected.push_back(Inf('B', e) + "\tn/a\tn/a");
    }
    std::sort(lines.begin(), lines.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(lines, expected);
  }
  const Collection c = CollectCustomData(a.s(), SharedTnLFolder(a.s()), CustomKind::Infractions);
  EXPECT_EQ(c.rows.size(), static_cast<std::size_t>(kStudents * kEntries)) << "one row an entry";
}

TEST(CustomDataStations, OverALocalFolderEveryLineOfBothStationsIsThere) { BothAtOnce(SharedFolder::Local()); }

TEST(CustomDataStations, OverTheNetworkShareEveryLineOfBothStationsIsThere) {
  KVT_PRIVATE_SHARE_OR_SKIP(folder);
  BothAtOnce(SharedFolder::OnShare(folder));
}

}  // namespace
}  // namespace kvt::test
