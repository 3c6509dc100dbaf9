/*
 * Checks how much room extend.dat has left for carried history and how many extension records a
 * student's new entries will take. The pure parts, the text and the count of carries, run on plain
 * values. The last test opens a real file and rewrites its header between calls, so that the room
 * has to be worked out from the header as it stands.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/records/ExtensionRoom.h"
#include "data/HistoryEntry.h"
#include "tests/support/RecordBuilder.h"
#include "tests/support/TestState.h"

namespace kvt::test {
namespace {

TEST(ExtensionRoomTest, TheTextSaysHowFullAndNeverRoundsUpToFull) {
  struct Case {
    std::uint32_t used;
    const char* text;
  };
  // The share is cut off, not rounded: 9,997 of 9,998 is 99.99 percent and shows as 99%, so "full"
  // appears only when nothing is left.
  for (const Case c : {Case{0, "extend.dat holds 0 of the 9,998 history records it can link (0% full, 9,998 left)"},
                       Case{8123, "extend.dat holds 8,123 of the 9,998 history records it can link (81% full, 1,875 left)"},
                       Case{9997, "extend.dat holds 9,997 of the 9,998 history records it can link (99% full, 1 left)"},
                       Case{9998, "extend.dat holds 9,998 of the 9,998 history records it can link (full)"}}) {
    EXPECT_EQ(ExtensionRoomText({c.used, kExtensionRecordsInReach - c.used}), c.text);
  }
}

// A carry frees the 13 slots behind the 8 newest and the link.
TEST(ExtensionRoomTest, ExtensionsNeededCountsACarryBeforeEachEntryThatFindsTheHistoryFull) {
  struct Case {
    int entries;      // already in the history, newest first
    std::size_t adding;
    std::uint32_t carries;
  };
  // A history holds 22 entries and a carry leaves 9 slots taken. So 22 + 13 needs one carry (9 +
  // 13 = 22), and a fourteenth entry finds it full again and needs a second.
  for (const Case c : {Case{0, 9, 0}, Case{21, 1, 0}, Case{21, 2, 1}, Case{22, 1, 1}, Case{22, 13, 1},
                       Case{22, 14, 2}, Case{13, 9, 0}, Case{13, 10, 1}, Case{0, 0, 0}, Case{22, 0, 0}}) {
    const StudentRecord r = RecordBuilder().Name("Smith John").History(NumberedEntries(c.entries)).Build();
    EXPECT_EQ(ExtensionsNeeded(r, c.adding), c.carries) << c.entries << " + " << c.adding;
  }
}

// The room of the open extend.dat follows its header, the last record
// reachable being 9999.
TEST(ExtensionRoomTest, TheRoomOfTheOpenFileFollowsItsHeader) {
  TestState t;
  t.Write("extend.dat", ExtensionHeaderBytes(1));
  t.OpenDataFiles();
  ProgramState& s = t.s();
  const StudentRecord full = RecordBuilder().Name("Smith John").History(NumberedEntries(22)).Build();
  EXPECT_EQ(ExtensionRoomNow(s).left, 9998u);
  // The room is 9999 less the number in the header: 1 leaves 9998, 9998 leaves 1 and 9999 leaves
  // none.
  s.core.extendFile.Write(1, ExtensionHeaderBytes(9998));
  EXPECT_EQ(ExtensionRoomNow(s).left, 1u);
  EXPECT_TRUE(ExtensionRoomFor(s, full, 1));
  s.core.extendFile.Write(1, ExtensionHeaderBytes(9999));
  EXPECT_EQ(ExtensionRoomNow(s).left, 0u);
  EXPECT_FALSE(ExtensionRoomFor(s, full, 1));
  // With 21 entries the new one takes the last free slot, so no extension is needed and a full
  // extend.dat does not matter.
  EXPECT_TRUE(ExtensionRoomFor(s, RecordBuilder().Name("Smith John").History(NumberedEntries(21)).Build(), 1));
}

}  // namespace
}  // namespace kvt::test
