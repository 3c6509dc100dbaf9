// The Publisher's intake of SOS files: one pass of waiting while stations
// are called, a record it lacks appended once, a copy of a student it has
// dropped, hostile files refused; and the intake killed at every point.

#include <gtest/gtest.h>

#include "sharing/ConnectSharing.h"
#include "tests/sharing/rescue/RescueFixture.h"
#include "core/records/StudentIds.h"
#include "tests/support/FaultRun.h"

namespace kvt::test {
namespace {

class SosIntakeTest : public RequestTest {
 protected:
  // The replacements go in after ConnectSharing, so nothing that call sets can displace them;
  // publishNow only counts. amy.act signs amy on, without which her SOS files would be left
  // waiting.
  void Connect(Publisher& p) {
    ConnectSharing(p.s());
    p.s().ports.sharing.publishNow = [this](ProgramState&) { ++published; };
    p.s().ports.sharing.publishWeb = [](ProgramState&) {};
    p.t.Write(p.share + "amy.act", "AMY-PC\r\n");
  }
  // Names the file after the student's trimmed ID, because the intake refuses a file whose name
  // and record disagree.
  void Offer(Publisher& p, const StudentRecord& r, const std::string& station = "amy") {
    p.t.Write(p.share + RTrim(r.StudentID()) + ".sos", SosBytes({r, "BC3", station}));
  }
  // Records count from 1, and the loop reads one past StudentCount to take in the end marker. A
  // comparison thus also shows whether "zzz zzz" still stands behind the last student.
  std::vector<std::string> Names(Publisher& p) {
    std::vector<std::string> names;
    for (std::uint32_t n = 1; n <= p.s().core.StudentCount + 1; ++n) names.push_back(p.Record(n).NameTrimmed());
    return names;
  }
  int published = 0;
};

TEST_F(SosIntakeTest, AStudentThePublisherLacksIsAppendedOnceAndPublished) {
  Publisher p(shareRoot);
  Connect(p);
  Offer(p, Pending("Dunn Dee", "1004"));
  CheckForRequests(p.s());
  EXPECT_EQ(Names(p), (std::vector<std::string>{"Able Ann", "Baker Bob", "Cole Cat", "Dunn Dee", "zzz zzz"}));
  // The record arrived with X, pending; once on the Publisher's file it is settled as W.
  EXPECT_EQ(p.Record(4).ChangeMark(), 'W');
  EXPECT_TRUE(p.s().core.CheckOrderPending);
  EXPECT_TRUE(p.SharedFiles("*.sos").empty());
  EXPECT_EQ(published, 1);
  const std::string log = p.t.Read("Log.dat");
  // The log pads the name to 28 characters, here 8 letters and blanks included plus 20 more,
  // before the text.
  EXPECT_NE(log.find("Dunn Dee" + std::string(20, ' ') + "recovered in DDRS"), std::string::npos);
  // The next poll finds nothing to take.
  CheckForRequests(p.s());
  EXPECT_EQ(published, 1);
  EXPECT_EQ(p.s().core.StudentCount, 4u);
}

TEST_F(SosIntakeTest, ACopyOfAStudentThePublisherHasIsDroppedAndTheSetPublishedAllTheSame) {
  Publisher p(shareRoot);
  Connect(p);
  const std::string before = p.t.Read("maindata.dat");
  Offer(p, Pending("Baker Bob", "1002"));
  CheckForRequests(p.s());
  EXPECT_EQ(p.t.Read("maindata.dat"), before);
  EXPECT_TRUE(p.SharedFiles("*.sos").empty());
  EXPECT_EQ(published, 1);
}

// While stations are called the Publisher lets one pass go by: the
// request files wait too.
TEST_F(SosIntakeTest, CallsHoldTheFirstPassAndTheSecondTakesTheFilesBeforeTheRequests) {
  Publisher p(shareRoot);
  Connect(p);
  Offer(p, Pending("Dunn Dee", "1004"));
  p.t.Write(p.share + "bo.pgg", "BC3\r\n");
  // The event names 1004, whom the Publisher knows only once the SOS file is taken in. Handled
  // before the rescue, it would find no such student.
  p.Post("amy", "EVE", {"Bo1B12AG[1004]"});
  CheckForRequests(p.s());
  // hold.sos records that a pass has already been waited. The second pass finds it and goes ahead
  // although bo.pgg is still there, then removes both.
  EXPECT_TRUE(p.t.Exists("hold.sos"));
  EXPECT_EQ(p.SharedFiles("*.sos").size(), 1u);
  EXPECT_EQ(p.SharedFiles("amy.req").size(), 1u);
  EXPECT_EQ(published, 0);
  CheckForRequests(p.s());
  EXPECT_FALSE(p.t.Exists("hold.sos"));
  EXPECT_TRUE(p.SharedFiles("*.pgg").empty());
  EXPECT_EQ(p.Record(4).HistorySlot(1).Text(), "Bo1B12AG") << "the event found the rescued student";
  // Both publications belong to the second pass, as the count was still 0 after the first.
  EXPECT_EQ(published, 2);
}

TEST_F(SosIntakeTest, WithRescueSwitchedOffEverySosFileIsDeletedUnread) {
  Publisher p(shareRoot);
  Connect(p);
  const std::string before = p.t.Read("maindata.dat");
  // A sound file from a signed-on station, so ddrs.off alone keeps it from being taken.
  Offer(p, Pending("Dunn Dee", "1004"));
  p.t.Write(p.share + "ddrs.off", "9/15/2021\r\n");
  CheckForRequests(p.s());
  EXPECT_TRUE(p.SharedFiles("*.sos").empty());
  EXPECT_EQ(p.t.Read("maindata.dat"), before);
  EXPECT_EQ(published, 0);
}

TEST_F(SosIntakeTest, HostileOrBrokenFilesAreRefusedAndLogged) {
  struct Case {
    const char* what;
    std::string name;
    std::string bytes;
  };
  const StudentRecord dee = Pending("Dunn Dee", "1004");
  // Each file breaks a rule of its own. "...sos" is the ID ".." plus ".sos", so name and record
  // agree and only the form of the ID can refuse it. A student called "zzz zzz" would pass for the
  // end marker.
  const Case cases[] = {
      {"cut short", "1004.sos", SosBytes({dee, "BC3", "amy"}).substr(0, 400)},
      {"a longer file", "1004.sos", SosBytes({dee, "BC3", "amy"}) + std::string(256, ' ')},
      {"an ID leaving the folder", "...sos", SosBytes({Pending("Dunn Dee", ".."), "BC3", "amy"})},
      {"an ID not of its name", "1005.sos", SosBytes({dee, "BC3", "amy"})},
      {"an end marker", "1004.sos", SosBytes({Pending("zzz zzz", "1004"), "BC3", "amy"})},
      {"no station", "1004.sos", dee.Bytes() + dee.Bytes()},
  };
  for (const Case& c : cases) {
    Publisher p(MakeTempFolder("case", shareRoot));
    Connect(p);
    const std::string before = p.t.Read("maindata.dat");
    p.t.Write(p.share + c.name, c.bytes);
    CheckForRequests(p.s());
    EXPECT_EQ(p.t.Read("maindata.dat"), before) << c.what;
    EXPECT_TRUE(p.SharedFiles("*.sos").empty()) << c.what;
    EXPECT_NE(p.t.Read(PublisherLogPath(p.s())).find("refused"), std::string::npos) << c.what;
    // The counter runs on through the cases, so one publication would also fail every case after
    // it.
    EXPECT_EQ(published, 0) << c.what;
  }
}

TEST_F(SosIntakeTest, AFileOfAStationNotSignedOnWaitsForItsStation) {
  Publisher p(shareRoot);
  Connect(p);
  Offer(p, Pending("Dunn Dee", "1004"), "bo");
  CheckForRequests(p.s());
  EXPECT_EQ(p.SharedFiles("*.sos").size(), 1u);
  EXPECT_EQ(p.s().core.StudentCount, 3u);
  // A .tkl is enough to make bo signed on; the file had been neither refused nor deleted, and the
  // count goes from 3 to 4.
  p.t.Write(p.share + "bo.tkl", "BO-PC\r\n");
  CheckForRequests(p.s());
  EXPECT_EQ(p.s().core.StudentCount, 4u);
}

// Killed at every write, rename and removal of the intake, then started
// again (the opening finishes the records journal, the start-up's pass
// takes what is left): the student is on file once, whole.
TEST_F(SosIntakeTest, AKilledIntakeLeavesTheRescuedStudentOnFileOnce) {
  const StudentRecord dee = Pending("Dunn Dee", "1004");
  bool reachedEnd = false;
  // Each round starts afresh and stops the intake at its nth fault point. The first n the intake
  // outlives ends the loop; 200 is only a bound, and the check after the loop fails if it was
  // reached first.
  for (std::uint64_t n = 1; n < 200 && !reachedEnd; ++n) {
    Publisher p(MakeTempFolder("run", shareRoot));
    Connect(p);
    Offer(p, dee);
    reachedEnd = !EndsAtFaultPoint(n, [&] { CheckForRequests(p.s()); });
    // Opening comes before the second pass, so that an append cut short is finished before the
    // intake looks for 1004 again. Otherwise the student could be added twice.
    OpenFiles(p.s());
    CheckForRequests(p.s());
    OpenFiles(p.s());
    std::vector<std::string> names = Names(p);
    // Sorted because only who is on file matters here, not where. A double entry would still show
    // as a second "Dunn Dee".
    std::sort(names.begin(), names.end());
    ASSERT_EQ(names, (std::vector<std::string>{"Able Ann", "Baker Bob", "Cole Cat", "Dunn Dee", "zzz zzz"}))
        << "killed at fault point " << n;
    const std::uint32_t at = StudentWithId(p.s(), "1004");
    StudentRecord expected = dee;
    expected.SetChangeMark('W');
    // Compares the whole record, so a half-written one fails even if its name and ID are intact.
    EXPECT_EQ(p.Record(at), expected) << n;
    EXPECT_TRUE(p.SharedFiles("*.sos").empty()) << n;
  }
  EXPECT_TRUE(reachedEnd);
}

}  // namespace
}  // namespace kvt::test
