// The level actions on the student in the buffer: the entries they write,
// the flag of the lock, their requests, and that each is on file before the
// record screen's Close reads the record back.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/records/StudentFile.h"
#include "entry/admin/LevelActions.h"
#include "platform/fs/FaultPoints.h"
#include "tests/entry/PostingFixture.h"
#include "tests/support/FaultRun.h"
#include "tests/support/RequestFiles.h"

namespace kvt::test {
namespace {

using Lines = std::vector<std::string>;

// Gives fresh starts, forced levels, bravo points and the level lock to the student in the buffer
// and checks what reaches the file. SetUp replaces the record screen's Close with one that reads
// the current record back from disk, so an entry left only in the buffer would be lost. Sharing
// sets the station's role and empties its request file, and Requests then returns what the action
// posted. The usual order is Sharing, Students, ReadCurrentRecord and then the action.
class LevelActionsTest : public PostingTest {
 protected:
  void SetUp() override {
    PostingTest::SetUp();
    std::filesystem::create_directories(t.root() / "share");
    s().core.sharing.NetUserID = "OFFICE2";
    // Close as the record screen's: the order check reads the record at
    // CurrentRecordNo back from the file; the role word it saw is kept.
    s().ports.recordScreen.closeRecordScreen = [this](ProgramState& st) {
      // The count and the role are taken here because the action may put the role back before it
      // returns.
      ++closes;
      roleAtClose = st.core.sharing.NetUserStatus;
      ReadCurrentRecord(st, st.core.CurrentRecordNo);
    };
  }
  // An empty status also clears the shared folder and so stands for a station that shares nothing.
  void Sharing(const std::string& status) {
    std::filesystem::remove(t.root() / "share" / "OFFICE2.req");
    s().core.sharing.SetSharedFolder(status.empty() ? "" : "c:\\share\\");
    s().core.sharing.NetUserStatus = status;
  }
  Lines Requests(const std::string& kind) {
    Lines out;
    for (const std::string& line : WithoutRequestTags(t.LinesIfAny("c:\\share\\OFFICE2.req"))) {
      if (line.rfind(kind + ",", 0) != 0) continue;
      // Cuts behind ",no," and not at the last comma, so commas inside the payload survive. Lines
      // of the requested kind are expected to hold that mark.
      std::string payload = line.substr(line.find(",no,") + 4);
      if (payload.size() >= 2 && payload.front() == '"') payload = payload.substr(1, payload.size() - 2);
      out.push_back(payload);
    }
    return out;
  }
  int closes = 0;
  std::string roleAtClose;
};

TEST_F(LevelActionsTest, AFreshStartEmptiesTheLadder) {
  Students({{Inf('C', 2, '3')}});
  ReadCurrentRecord(s(), 1);
  // Ladder and level marks start out set, so the test can see both being cleared.
  core().CurrentRecord.SetConsequenceByte(9);
  core().CurrentRecord.SetLevelMarks("\\+2");
  WriteCurrentRecord(s());
  ASSERT_TRUE(GiveFreshStart(s(), Ago(1)));
  EXPECT_EQ(Slots(1), (Lines{"FRESH-" + Ago(1), Inf('C', 2, '3')}));
  EXPECT_EQ(Record(1).ConsequenceByte(), 0);
  // Only the middle character changes, from + to a dot. The characters around it stay.
  EXPECT_EQ(Record(1).LevelMarks(), "\\.2");
  EXPECT_EQ(closes, 1);
}

TEST_F(LevelActionsTest, AForcedLevelSurvivesClose) {
  Sharing("Publish");
  Students({{Inf('A', 2)}});
  ReadCurrentRecord(s(), 1);
  ASSERT_TRUE(ForceLevel(s(), '2', Ago(0)));
  EXPECT_EQ(Slots(1), (Lines{"FORCE2" + Ago(0), Inf('A', 2)}));
  // The buffer was read again from the file by Close, so finding the entry here proves it was
  // written before the screen closed.
  EXPECT_EQ(core().CurrentRecord.HistorySlot(1).Text(), "FORCE2" + Ago(0));
  // The Publisher's role word is away while the screen closes, then back.
  EXPECT_EQ(roleAtClose, "xxx");
  EXPECT_EQ(s().core.sharing.NetUserStatus, "Publish");
  EXPECT_TRUE(Requests("EVE").empty());
}

TEST_F(LevelActionsTest, DatedEntriesBelowTheNewerOnesAreSortedIn) {
  // Three students with the same history, one for each action. An entry of three days ago has to
  // land between those of one and five days ago.
  Students({{Inf('A', 1), Inf('B', 5)}, {Inf('A', 1), Inf('B', 5)}, {Inf('A', 1), Inf('B', 5)}});
  ReadCurrentRecord(s(), 1);
  ForceLevel(s(), '3', Ago(3));
  ReadCurrentRecord(s(), 2);
  GiveFreshStart(s(), Ago(3));
  ReadCurrentRecord(s(), 3);
  GiveBravoPoints(s(), "ab", '2', Ago(3));
  EXPECT_EQ(Slots(1), (Lines{Inf('A', 1), "FORCE3" + Ago(3), Inf('B', 5)}));
  EXPECT_EQ(Slots(2), (Lines{Inf('A', 1), "FRESH-" + Ago(3), Inf('B', 5)}));
  // A bravo entry is B, the staff key, two dots and the points.
  EXPECT_EQ(Slots(3), (Lines{Inf('A', 1), "Bab..2" + Ago(3), Inf('B', 5)}));
}

TEST_F(LevelActionsTest, EditorsPostTheEntryWithTheName) {
  const struct {
    const char* status;
    bool posts;
  } cases[] = {{"", false}, {"Edit", true}, {"publish", false}, {"contribute", false}, {"subscribe", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.status);
    Sharing(c.status);
    Students({});
    ReadCurrentRecord(s(), 1);
    GiveFreshStart(s(), Ago(0));
    ReadCurrentRecord(s(), 2);
    ForceLevel(s(), '4', Ago(0));
    ReadCurrentRecord(s(), 3);
    GiveBravoPoints(s(), "ab", '5', Ago(0));
    const Lines eve = Requests("EVE");
    if (!c.posts) {
      EXPECT_TRUE(eve.empty());
      // Student 4 is given nothing, and his mark shows what an untouched record carries.
      EXPECT_EQ(Record(1).ChangeMark(), Record(4).ChangeMark());
      continue;
    }
    // These requests name the student by name and not by ID, and they stand in the order of the
    // actions.
    EXPECT_EQ(eve, (Lines{"FRESH-" + Ago(0) + Record(1).Name(), "FORCE4" + Ago(0) + Record(2).Name()}));
    EXPECT_EQ(Record(1).ChangeMark(), 'X');
    EXPECT_EQ(Record(2).ChangeMark(), 'X');
    EXPECT_NE(Record(3).ChangeMark(), 'X');  // Bravo points ask nothing of the Publisher
  }
}

TEST_F(LevelActionsTest, TheLockOnLevelFour) {
  const struct {
    const char* flags;
    bool unlock;
    const char* after;
    bool changed;
  } cases[] = {
      {"??????", false, "+?????", true},  {"W?M???", false, "W+M???", true}, {"W+M?+?", true, "W?M?+?", true},
      {"WOMF!<", false, "WOMF!<", false}, {"??????", true, "??????", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.flags) + (c.unlock ? " unlock" : " lock"));
    Students({});
    ReadCurrentRecord(s(), 1);
    core().CurrentRecord.SetFlagRegister(c.flags);
    WriteCurrentRecord(s());
    EXPECT_EQ(ToggleLevelLock(s(), c.unlock), c.changed);
    EXPECT_EQ(Record(1).FlagRegister(), c.after);
  }
}

TEST_F(LevelActionsTest, EveryStationButThePublisherPostsTheFlags) {
  const struct {
    const char* status;
    bool posts;
  } cases[] = {{"", false}, {"Edit", true}, {"Publish", false}, {"contribute", true}, {"subscribe", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.status);
    Sharing(c.status);
    Students({});
    ReadCurrentRecord(s(), 1);
    core().CurrentRecord.SetFlagRegister("WOMF!<");  // no free place: nothing changes, the request still goes
    ToggleLevelLock(s(), false);
    // The payload is > with the ID in brackets and then the whole register, not just the lock.
    EXPECT_EQ(Requests("FLG"), c.posts ? Lines{">[1001]WOMF!<"} : Lines{});
  }
}

TEST_F(LevelActionsTest, BravoPointsCarryTheStaffKey) {
  Students({});
  // Student 4 has an empty history, so the bravo entry stands alone. The key o1 shows that a digit
  // in the staff key is carried over unchanged.
  ReadCurrentRecord(s(), 4);
  ASSERT_TRUE(GiveBravoPoints(s(), "o1", '3', Ago(0)));
  EXPECT_EQ(Slots(4), (Lines{"Bo1..3" + Ago(0)}));
}

TEST_F(LevelActionsTest, ACutShortActionLeavesTheRecordWholeOrAsBefore) {
  // As an editor the station also posts requests, which puts the posting within reach of the fault
  // points.
  Sharing("Edit");
  const struct {
    const char* what;
    std::function<void()> act;
    std::string entry;
  } cases[] = {
      {"fresh start", [this] { GiveFreshStart(s(), Ago(0)); }, "FRESH-" + Ago(0)},
      {"force", [this] { ForceLevel(s(), '3', Ago(0)); }, "FORCE3" + Ago(0)},
      {"bravo", [this] { GiveBravoPoints(s(), "ab", '4', Ago(0)); }, "Bab..4" + Ago(0)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Counted anew for each action, so that one with many fault points cannot cover for one with
    // none.
    std::size_t points = 0;
    for (bool kill : {false, true}) {
      bool reached = true;
      for (std::uint64_t n = 1; reached && n < 40; ++n) {
        // Writes the student afresh, so each round starts without the entry of the round before.
        Students({{Inf('A', 3)}});
        const std::string before(Record(1).Bytes());
        ReadCurrentRecord(s(), 1);
        reached = kill ? EndsAtFaultPoint(n, c.act) : FailsAtFaultPoint(n, c.act);
        fault_points::Disarm();
        // A fault may come after the record was written, so an error in the action does not mean
        // the entry is missing. Only a mixture of old and new is ruled out.
        EXPECT_TRUE(std::string(Record(1).Bytes()) == before || Slots(1) == (Lines{c.entry, Inf('A', 3)})) << n;
        if (reached) ++points;
      }
    }
    EXPECT_GE(points, 2u);
  }
}

}  // namespace
}  // namespace kvt::test
