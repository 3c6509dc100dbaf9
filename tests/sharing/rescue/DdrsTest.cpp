// DDRS: every pending record the published list lacks goes to the shared
// folder as one SOS file, whatever the list's order; the students the
// whole exceptions list names, and rescues already on their way, do not.

#include <gtest/gtest.h>

#include "core/services/StartUpTrace.h"
#include "tests/sharing/rescue/RescueFixture.h"

namespace kvt::test {
namespace {

class DdrsTest : public RequestTest {
 protected:
  // Ends in a backslash so that a file name can be appended as it is.
  std::string Share() { return shareRoot.string() + "\\"; }
};

TEST_F(DdrsTest, APendingIdLastInTheListDoesNotStopTheLookupOfTheNextOne) {
  // 1001 is found on the list's last line. A lookup that only read on from there would run off the
  // end for 1002 and rescue Baker Bob too, though only 1003 is missing.
  Rescuer amy(Share(), "amy", {Pending("Able Ann", "1001"), Pending("Baker Bob", "1002"), Pending("Cole Cat", "1003")});
  PublishIds(Share(), amy.s().fs, {"1002", "1001"});
  const DdrsResult result = DDRS(amy.s());
  EXPECT_EQ(result.end, DdrsEnd::Compared);
  EXPECT_EQ(result.rescued, std::vector<std::string>{"1003"});
  EXPECT_EQ(amy.Shared("*.sos"), std::vector<std::string>{"1003.sos"});
  EXPECT_TRUE(amy.Shared("*.tmp").empty());
}

TEST_F(DdrsTest, TheRescuedRecordOwesNothingAndIsSignedByItsStation) {
  StudentRecord cat = Pending("Cole Cat", "1003");
  // Of 0x09 the rescue clears the lowest bit, leaving 0x08, and of the marks it turns the first
  // backslash into a slash while the third stays. Both changes go into the SOS copy alone.
  cat.SetConsequenceByte(0x09);
  cat.SetLevelMarks("\\.\\");
  Rescuer amy(Share(), "amy", {cat}, "BD12");
  PublishIds(Share(), amy.s().fs, {"1001"});
  const std::string before = amy.t.Read("maindata.dat");
  DDRS(amy.s());
  const SosFile sos = amy.Sos("1003");
  EXPECT_EQ(sos.sequence, "BD12");
  EXPECT_EQ(sos.station, "amy");
  EXPECT_EQ(sos.record.ConsequenceByte(), 0x08);
  EXPECT_EQ(sos.record.LevelMarks().substr(0, 3), "/.\\");
  EXPECT_EQ(sos.record.Name(), cat.Name());
  EXPECT_EQ(amy.t.Read("maindata.dat"), before) << "DDRS never changes the student file";
}

TEST_F(DdrsTest, SettledRecordsAndListedIdsStayWhereTheyAre) {
  StudentRecord settled = Pending("Able Ann", "1001");
  // Each student meets one condition only: 1001 is missing from the list but marked W, 1002 is
  // marked X but listed. A rescue needs both the X and the absence.
  settled.SetChangeMark('W');
  Rescuer amy(Share(), "amy", {settled, Pending("Baker Bob", "1002")});
  PublishIds(Share(), amy.s().fs, {"1002"});
  EXPECT_TRUE(DDRS(amy.s()).rescued.empty());
  EXPECT_TRUE(amy.Shared("*.sos").empty());
}

// Lines appended since the Publisher's last close stand behind the sentinel.
TEST_F(DdrsTest, EveryLineOfTheExceptionsListKeepsItsStudentFromRescue) {
  Rescuer amy(Share(), "amy", {Pending("Able Ann", "1001"), Pending("Baker Bob", "1002"), Pending("Cole Cat", "1003")});
  // A list has to exist or DDRS ends with NoList. 9999 matches nobody, so only the exceptions can
  // hold 1001 and 1002 back.
  PublishIds(Share(), amy.s().fs, {"9999"});
  // Baker Bob stands between two AA lines: a reader stopping at the first would rescue him.
  WriteLines(amy.s().fs, Share() + "exceptions.tmp",
             {"BA,1001      ,Able Ann", "AA,AA,AA", "CD,1002      ,Baker Bob", "AA,AA,AA"});
  EXPECT_EQ(DDRS(amy.s()).rescued, std::vector<std::string>{"1003"});
}

TEST_F(DdrsTest, ARescueUnderWayIsNotStartedTwice) {
  Rescuer amy(Share(), "amy", {Pending("Able Ann", "1001"), Pending("Baker Bob", "1002"), Pending("Cole Cat", "1003")});
  PublishIds(Share(), amy.s().fs, {"9999"});
  // Far too short for a record: the name 1001.sos alone holds the rescue back.
  amy.t.Write(Share() + "1001.sos", "of bo");
  SosFile bos{Pending("Baker Bob", "1002"), "BC2", "bo"};
  // A .tmp counts by the station signed in it: bo's holds 1002 back, amy's own does not hold back
  // 1003.
  amy.t.Write(Share() + "1002.tmp", SosBytes(bos));
  // A .tmp amy left when she was stopped is hers: written again and put in place.
  SosFile own{Pending("Cole Cat", "1003"), "BC3", "amy"};
  amy.t.Write(Share() + "1003.tmp", SosBytes(own).substr(0, 300));
  amy.t.Write(Share() + "1003.tmp", SosBytes(own));
  EXPECT_EQ(DDRS(amy.s()).rescued, std::vector<std::string>{"1003"});
  EXPECT_EQ(amy.t.Read(Share() + "1001.sos"), "of bo");
  EXPECT_EQ(amy.t.Read(Share() + "1002.tmp"), SosBytes(bos));
  EXPECT_EQ(amy.Sos("1003").record.Name(), own.record.Name());
}

// "al" is not any station whose name holds it.
TEST_F(DdrsTest, EveryOtherSignedOnStationIsCalledByItsWholeName) {
  Rescuer al(Share(), "al", {Pending("Cole Cat", "1003")}, "BC5");
  PublishIds(Share(), al.s().fs, {"1001"});
  // al.act and AL.tkl are both the caller itself, whatever the case; sally merely contains "al"
  // and must be called. bo shows that a .tkl counts as signed on like an .act.
  for (const std::string name : {"al.act", "sally.act", "bo.tkl", "AL.tkl"}) al.t.Write(Share() + name, "PC\r\n");
  DDRS(al.s());
  EXPECT_EQ(al.Shared("*.pgg"), (std::vector<std::string>{"bo.pgg", "sally.pgg"}));
  EXPECT_EQ(al.t.Lines(Share() + "sally.pgg"), std::vector<std::string>{"BC5"});
}

TEST_F(DdrsTest, StopsBeforeAnyRescueWhenItMayNotRun) {
  struct Case {
    const char* what;
    DdrsEnd end;
    void (*prepare)(Rescuer&, const std::string& share);
  };
  // Each case breaks one condition of a rescue that would otherwise run. The fixture's date is
  // 9/15, so 9/8 is seven days back and already stale; a date.dat without a readable date counts
  // as stale too.
  const Case cases[] = {
      {"ddrs.off", DdrsEnd::Off, [](Rescuer& r, const std::string& share) { r.t.Write(share + "ddrs.off", ""); }},
      {"a record open", DdrsEnd::RecordOpen, [](Rescuer& r, const std::string&) { r.s().recordScreen.shown.student.recordNo = 1; }},
      {"away a week", DdrsEnd::StaleStation, [](Rescuer& r, const std::string&) { r.t.Write("date.dat", "9/8/2021\r\n"); }},
      {"no date", DdrsEnd::StaleStation, [](Rescuer& r, const std::string&) { r.t.Write("date.dat", "KVT\r\n"); }},
      {"no list", DdrsEnd::NoList, [](Rescuer& r, const std::string& share) { r.s().fs.Kill(share + "FullHouse.kvt21"); }},
  };
  for (const Case& c : cases) {
    // A folder per case, so that a ddrs.off or a deleted list does not decide the next one.
    const std::string share = MakeTempFolder("case", shareRoot).string() + "\\";
    Rescuer amy(share, "amy", {Pending("Cole Cat", "1003")});
    PublishIds(share, amy.s().fs, {"1001"});
    // Runs last because it overwrites or removes what the constructor and PublishIds have just
    // written.
    c.prepare(amy, share);
    EXPECT_EQ(DDRS(amy.s()).end, c.end) << c.what;
    EXPECT_TRUE(amy.Shared("*.sos").empty()) << c.what;
  }
  Rescuer amy(Share(), "amy", {Pending("Cole Cat", "1003")});
  amy.t.Write("date.dat", "9/9/2021\r\n");  // six days: still a rescuer
  PublishIds(Share(), amy.s().fs, {"1001"});
  EXPECT_EQ(DDRS(amy.s()).rescued, std::vector<std::string>{"1003"});
}

TEST_F(DdrsTest, TheLocalListIsTheSharedOneOrNone) {
  Rescuer amy(Share(), "amy", {Pending("Cole Cat", "1003")});
  // Were this local list compared, 1003 would count as listed and the end would be Compared.
  // Without a shared list the local one has to go instead.
  amy.t.Write("FullHouse.dat", "1003\r\n");
  EXPECT_EQ(DDRS(amy.s()).end, DdrsEnd::NoList);
  EXPECT_FALSE(amy.t.Exists("FullHouse.dat")) << "yesterday's list never hides a missing record";
  PublishIds(Share(), amy.s().fs, {"1003"});
  EXPECT_EQ(DDRS(amy.s()).end, DdrsEnd::Compared);
  // The shared line comes over unchanged, still padded to ten characters: 1003 and six blanks.
  EXPECT_EQ(amy.t.Lines("FullHouse.dat"), std::vector<std::string>{"1003      "});
}

}  // namespace
}  // namespace kvt::test
