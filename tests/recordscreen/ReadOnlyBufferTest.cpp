// Every writer of the record buffer honours the read-only flag.

#include <gtest/gtest.h>

#include "core/records/HistoryGrowth.h"
#include "core/standing/Level.h"
#include "core/standing/Standing.h"
#include "tests/core/StandingFixture.h"

namespace kvt::test {
namespace {

// Puts a standing on file that disagrees with its history, raises the read-only flag and runs the
// standing and history writers, then compares both files byte for byte with copies taken before.
// Lowering the flag at the end shows that nothing else held the extension back.
class ReadOnlyBufferTest : public StandingFixture {};

TEST_F(ReadOnlyBufferTest, WritersLeaveBothFilesAlone) {
  std::vector<std::string> full;
  for (int i = 0; i < 22; ++i) full.push_back(Inf('F', 1 + i));
  Load(RecordBuilder().History(full).Flags("??????").Build());
  StudentRecord stale = OnFile();
  // Too low for 22 entries, so a refresh that wrote to the file would change maindata.dat.
  stale.SetDemeritCount("0");
  stale.SetLevelMarks("..4");
  Load(stale);
  const std::string students = t.Read("maindata.dat"), extend = t.Read("extend.dat");
  s().core.RecordBufferReadOnly = true;
  EXPECT_TRUE(RefreshStanding(s()));
  ComputeLevel(s());
  EXPECT_NE(s().core.CurrentRecord.DemeritCount(), "0 ");  // the buffer itself is recomputed
  EXPECT_FALSE(ExtendHistory(s()));
  EXPECT_FALSE(AddHistoryEntry(s(), HistoryEntry(Inf('A', 0))));
  EXPECT_EQ(t.Read("maindata.dat"), students);
  EXPECT_EQ(t.Read("extend.dat"), extend);
  s().core.RecordBufferReadOnly = false;
  EXPECT_TRUE(ExtendHistory(s()));
  EXPECT_NE(t.Read("extend.dat"), extend);
}

}  // namespace
}  // namespace kvt::test
