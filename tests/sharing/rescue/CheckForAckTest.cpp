// CheckForAck on a station: each refusal of the Publisher shown once, a
// call answered only from a newer publication (day code, then number),
// and a waiting publication taken.

#include <gtest/gtest.h>

#include "tests/sharing/rescue/RescueFixture.h"
#include "tests/support/FaultRun.h"

namespace kvt::test {
namespace {

// Sets up a station with the files that others leave for it on the share, calls CheckForAck and
// reads what was shown and which files remain. Answers wait in .ack, calls for a student's data in
// .pgg beside an .sos file, and a publication to take in .tkl, which turns into .act. The share's
// files carry the state from one call to the next, so several tests call twice to see that work is
// neither repeated nor lost.
class CheckForAckTest : public RequestTest {
 protected:
  // Ends in a backslash because the tests append file names to it directly.
  std::string Share() { return shareRoot.string() + "\\"; }
};

TEST_F(CheckForAckTest, EveryRefusalIsShownOnceInOrderWithItsCommas) {
  Rescuer amy(Share(), "amy", {Pending("Cole Cat", "1003")});
  // Only REJ lines are shown, and only the first comma separates: the one in "Baker, Bob" belongs
  // to the message.
  WriteLines(amy.s().fs, Share() + "amy.ack",
             {"REJ,front has rejected your request to add staff member:kell", "OK,not shown",
              "REJ,Changes to Baker, Bob were not applied"});
  CheckForAck(amy.s());
  EXPECT_EQ(amy.folder.told, (std::vector<std::string>{"front has rejected your request to add staff member:kell",
                                                      "Changes to Baker, Bob were not applied"}));
  EXPECT_EQ(amy.folder.noticeTitles, (std::vector<std::string>{"Networking Sharing", "Networking Sharing"}));
  EXPECT_TRUE(amy.Shared("amy.*").empty());
  // The file went with the first call, so the second finds nothing and the count stays at 2.
  CheckForAck(amy.s());
  EXPECT_EQ(amy.folder.told.size(), 2u);
}

TEST_F(CheckForAckTest, AClaimedFileAStoppedStationLeftIsShownBeforeTheNewAnswers) {
  Rescuer amy(Share(), "amy", {Pending("Cole Cat", "1003")});
  // Stands for answers a station had claimed but not finished showing. They are the older ones, so
  // they must come before those in .ack.
  WriteLines(amy.s().fs, Share() + "amy.axx", {"REJ,first"});
  WriteLines(amy.s().fs, Share() + "amy.ack", {"REJ,second"});
  CheckForAck(amy.s());
  CheckForAck(amy.s());
  EXPECT_EQ(amy.folder.told, (std::vector<std::string>{"first", "second"}));
}

TEST_F(CheckForAckTest, WhileAStudentIsOpenTheAnswersWait) {
  Rescuer amy(Share(), "amy", {Pending("Cole Cat", "1003")});
  WriteLines(amy.s().fs, Share() + "amy.ack", {"REJ,later"});
  // Any number other than 0 here counts as an open student. The answers then keep their .ack name,
  // unclaimed, for a later call.
  amy.s().recordScreen.shown.student.recordNo = 1;
  CheckForAck(amy.s());
  EXPECT_TRUE(amy.folder.told.empty());
  EXPECT_EQ(amy.Shared("amy.*"), std::vector<std::string>{"amy.ack"});
}

// The day code decides first: BD1 beats BC9. Within a day the number counts as a number, so BC12
// is newer than BC7, which a text comparison would deny. An equal publication is not newer, and
// "0" ranks below the others.
TEST_F(CheckForAckTest, ACallIsAnsweredOnlyFromANewerPublication) {
  struct Case {
    const char* caller;
    const char* own;
    bool offers;
  };
  const Case cases[] = {{"BC7", "BD1", true},  {"BC7", "BC12", true}, {"BC7", "BC7", false},
                        {"BD1", "BC9", false}, {"0", "BC1", true},    {"BC7", "0", false}};
  for (const Case& c : cases) {
    const std::string share = MakeTempFolder("case", shareRoot).string() + "\\";
    // This record has a phone number and amy's has none, so the phone in the .sos file tells whose
    // record it holds afterwards.
    Rescuer bo(share, "bo", {RecordBuilder().Name("Cole Cat").StudentID("1003").Phone("555-0199").ChangeMark('W').Build()},
               c.own);
    const SosFile amys{Pending("Cole Cat", "1003"), c.caller, "amy"};
    bo.t.Write(share + "1003.sos", SosBytes(amys));
    WriteLines(bo.s().fs, share + "bo.pgg", {c.caller});
    WriteLines(bo.s().fs, share + "cy.pgg", {c.caller});
    CheckForAck(bo.s());
    const SosFile now = bo.Sos("1003");
    EXPECT_EQ(now.station, c.offers ? "bo" : "amy") << c.caller << " " << c.own;
    EXPECT_EQ(RTrim(now.record.Phone()), c.offers ? "555-0199" : "") << c.caller << " " << c.own;
    // When bo answers, the call still waiting for cy is raised to bo's publication, so cy would
    // have to be newer than that to replace the answer. Otherwise it keeps the caller's.
    EXPECT_EQ(bo.t.Lines(share + "cy.pgg"), std::vector<std::string>{c.offers ? c.own : c.caller}) << c.caller;
    // The station's own call is used up in both outcomes, also when it had nothing newer to offer.
    EXPECT_FALSE(bo.t.Exists(share + "bo.pgg")) << c.caller << " " << c.own;
  }
}

TEST_F(CheckForAckTest, ACallThatWouldBeAnsweredWaitsForAnSosFile) {
  // BD1 is newer than the call's BC7, so this station has something to offer; with no .sos file to
  // put it in, the call must stay for a later tick.
  Rescuer bo(Share(), "bo", {Pending("Cole Cat", "1003")}, "BD1");
  WriteLines(bo.s().fs, Share() + "bo.pgg", {"BC7"});
  CheckForAck(bo.s());
  EXPECT_TRUE(bo.t.Exists(Share() + "bo.pgg"));
}

TEST_F(CheckForAckTest, APublisherTakesItsMarkerBackWithoutCopyingDown) {
  Rescuer pat(Share(), "pat", {Pending("Cole Cat", "1003")});
  // With this status the .tkl marker turns into .act without the rescue and the copying down that
  // other stations go through.
  pat.s().core.sharing.NetUserStatus = "Pub";
  PublishIds(Share(), pat.s().fs, {"1001"});
  pat.t.Write(Share() + "pat.tkl", "PC\r\n");
  CheckForAck(pat.s());
  EXPECT_EQ(pat.Shared("pat.*"), std::vector<std::string>{"pat.act"});
  EXPECT_TRUE(pat.Shared("*.sos").empty()) << "no DDRS, no copy";
}

// The rescue goes first; after a failed rescue the station keeps its data.
TEST_F(CheckForAckTest, AStationTakingAPublicationRescuesFirstAndKeepsItsDataWhenTheRescueFails) {
  Rescuer amy(Share(), "amy", {Pending("Cole Cat", "1003")});
  // The publication lacks 1003, the student amy has pending, so taking it without a rescue would
  // lose that change.
  PublishIds(Share(), amy.s().fs, {"1001"});
  amy.t.Write(Share() + "amy.tkl", "PC\r\n");
  // A folder of this name stands where the rescue has to create its temporary file, so the write
  // fails.
  std::filesystem::create_directory(shareRoot / "1003.tmp");  // no SOS file can be written
  const std::string before = amy.t.Read("maindata.dat");
  CheckForAck(amy.s());
  // The marker still becomes .act: a failed rescue protects the data but does not keep the station
  // signed off.
  EXPECT_EQ(amy.Shared("amy.*"), std::vector<std::string>{"amy.act"});
  ASSERT_EQ(amy.folder.told.size(), 1u);
  EXPECT_NE(amy.folder.told[0].find("keeps its own data"), std::string::npos);
  EXPECT_EQ(amy.t.Read("maindata.dat"), before);
  EXPECT_TRUE(amy.Shared("*.sos").empty());
}

// Each write, rename and removal of a tick failing in turn, then the next
// tick: every refusal shown (once more at most), the call answered, the
// station signed on under .act.
TEST_F(CheckForAckTest, ATickCutShortAtAnyPointIsFinishedByTheNext) {
  bool reachedEnd = false;
  // Each round lets a later operation fail, on a new share. The loop ends at the first n the tick
  // does not reach; the limit of 100 only stops an endless run, and the last check makes sure it
  // was not what ended the loop.
  for (std::uint64_t n = 1; n < 100 && !reachedEnd; ++n) {
    const std::string share = MakeTempFolder("run", shareRoot).string() + "\\";
    Rescuer bo(share, "bo", {RecordBuilder().Name("Cole Cat").StudentID("1003").Phone("555-0199").ChangeMark('W').Build()},
               "BD1");
    bo.s().core.sharing.NetUserStatus = "Pub";  // takes the marker back without a copy
    WriteLines(bo.s().fs, share + "bo.ack", {"REJ,one", "REJ,two"});
    bo.t.Write(share + "1003.sos", SosBytes({Pending("Cole Cat", "1003"), "BC7", "amy"}));
    WriteLines(bo.s().fs, share + "bo.pgg", {"BC7"});
    bo.t.Write(share + "bo.tkl", "BO-PC\r\n");
    reachedEnd = !FailsAtFaultPoint(n, [&] { CheckForAck(bo.s()); });
    CheckForAck(bo.s());
    // Shown again only whole, when the file could not go after its reading.
    const std::vector<std::string>& told = bo.folder.told;
    // Showing twice is allowed because a refusal lost would be worse than one repeated; a part
    // repeated, such as "one", "one", "two", is not.
    const std::vector<std::string> once{"one", "two"}, twice{"one", "two", "one", "two"};
    EXPECT_TRUE(told == once || told == twice) << "failed at point " << n << ": " << ::testing::PrintToString(told);
    EXPECT_EQ(bo.Sos("1003").station, "bo") << n;
    // The .ack, .pgg and .tkl files must all be gone after the second tick, wherever the first one
    // stopped.
    EXPECT_EQ(bo.Shared("bo.*"), std::vector<std::string>{"bo.act"}) << n;
  }
  EXPECT_TRUE(reachedEnd);
}

}  // namespace
}  // namespace kvt::test
