// The Publisher station's name and the seat hand-over: one station-name
// rule for every name typed or read, and the other station's seat goes
// only for the site's verification code, typed masked, tries limited and
// logged.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/services/ChangeRequests.h"
#include "core/services/MasterLog.h"
#include "core/settings/SettingsDefaults.h"
#include "platform/fs/TextFile.h"
#include "startup/YearNames.h"
#include "core/services/SeatBump.h"
#include "startup/sharingsetup/SeatHandOver.h"
#include "startup/sharingsetup/StationNaming.h"
#include "tests/support/TestState.h"

namespace kvt {
namespace {

// Checks how a station gets its name and how it may take the Publisher's seat from another. A
// typed answer loses one dot and then has to pass the same rule as a name read from myID.txt;
// asking repeats until a name passes or the user cancels. The hand-over asks for consent, then for
// the verification code, and only a match removes the other station's .pub file. Wrong codes are
// counted in the program state, so the limit holds across separate calls.
TEST(WorkstationName, OneDotGoesAndTheStationNameRuleHolds) {
  struct Case {
    const char* answer;
    const char* name;
    StationNameFault fault;
  };
  // Only the first dot goes: "off.ice.1" becomes "office.1", and the dot left over is the fault.
  // Punctuation is reported ahead of other bad characters, as "..\x" shows. Empty is kept for an
  // empty answer; "." also shrinks to nothing but counts as an invalid character.
  const Case cases[] = {
      {"office.1", "office1", StationNameFault::None},
      {"Office", "Office", StationNameFault::None},
      {"off.ice.1", "office.1", StationNameFault::Punctuation},
      {"office:1", "office:1", StationNameFault::Punctuation},
      {"office,1", "office,1", StationNameFault::Punctuation},
      {"", "", StationNameFault::Empty},
      {".", "", StationNameFault::InvalidCharacter},
      {"..\\x", ".\\x", StationNameFault::Punctuation},
      {"a\\b", "a\\b", StationNameFault::InvalidCharacter},
      {"CON", "CON", StationNameFault::InvalidCharacter},
      {" office", " office", StationNameFault::InvalidCharacter},
      {"a-very-long-station-name", "a-very-long-station-name", StationNameFault::InvalidCharacter},
  };
  for (const Case& c : cases) {
    const StationNameCheck check = CheckWorkstationName(c.answer);
    // The name is checked for refused answers too, as it comes back with its dot removed whatever
    // the fault.
    EXPECT_EQ(check.name, c.name) << c.answer;
    EXPECT_EQ(check.fault, c.fault) << c.answer;
  }
}

TEST(WorkstationName, AsksAgainUntilANameWillDoAndLeavesADataFileOfThatNameAlone) {
  test::TestState t;
  t.s().fs.MkDir("c:\\share");
  t.Write("c:\\share\\Front Desk.pub", "");
  // The name accepted below is "site", the same as this file's stem. Choosing it must neither
  // overwrite nor remove site.dat.
  t.Write("site.dat", "the site's settings\r\n");
  // Two refusals with different messages, each followed by the question again: the comma is
  // punctuation, the slash an invalid character.
  t.host().AnswerInput("desk,2", "Please enter a name for this workstation");
  t.host().AnswerMessage(ui::MsgResult::OK, "Please do not use that punctuation mark in your workstation name.");
  t.host().AnswerInput("desk/2", "Please enter a name");
  t.host().AnswerMessage(ui::MsgResult::OK, "desk/2 contains an invalid character.\rPlease try again.");
  t.host().AnswerInput("site", "Please enter a name");
  EXPECT_EQ(AskWorkstationName(t.s(), "c:\\share"), "site");
  EXPECT_EQ(t.Read("site.dat"), "the site's settings\r\n");
  EXPECT_EQ(t.host().PendingAnswers(), 0u);
}

TEST(WorkstationName, CancelGivesNoNameAndAStoredNameMustKeepTheRule) {
  test::TestState t;
  t.host().CancelInput("Please enter a name");
  // Cancel gives nullopt and not an empty string, so a caller can tell it from a name.
  EXPECT_EQ(AskWorkstationName(t.s(), "c:\\share"), std::nullopt);
  EXPECT_EQ(StoredStationName(t.s()), std::nullopt);
  t.Write("myID.txt", "Office\r\n");
  EXPECT_EQ(StoredStationName(t.s()), "Office");
  // The stored name is held to the rule as well, since the file can be changed outside the program
  // and the name becomes part of file names such as Office.pub; "..\" in it would lead to another
  // folder.
  t.Write("myID.txt", "..\\..\\evil\r\n");
  EXPECT_EQ(StoredStationName(t.s()), std::nullopt);
  t.Write("myID.txt", "\r\n");
  EXPECT_EQ(StoredStationName(t.s()), std::nullopt);
}

class SeatHandOverTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetYearNames(t.s());
    t.s().fs.MkDir("c:\\share");
    t.s().core.sharing.SetSharedFolder("c:\\share\\");
    t.Write("c:\\share\\Library.pub", "");
    t.s().core.site.VerificationCode = "4711";
  }
  // A log not yet written reads as empty, so a search in it finds nothing instead of failing on
  // the file.
  std::string MasterLog() { return t.Exists(MasterLogPath(t.s())) ? t.Read(MasterLogPath(t.s())) : ""; }
  std::string PubLog() { return t.Exists(PublisherLogPath(t.s())) ? t.Read(PublisherLogPath(t.s())) : ""; }
  test::TestState t;
};

TEST_F(SeatHandOverTest, TheRightCodeTakesTheSeat) {
  t.host().AnswerMessage(ui::MsgResult::Yes, "Library is currently logged on as publisher.");
  t.host().AnswerInput("4711", "Enter your verification code.");
  EXPECT_EQ(OfferSeatHandOver(t.s(), "c:\\share", "Office"), SeatHandOver::Taken);
  EXPECT_FALSE(t.Exists("c:\\share\\Library.pub"));
  // Library.off replaces Library.pub and holds the name of the station that took over.
  EXPECT_EQ(t.Lines("c:\\share\\Library.off"), std::vector<std::string>{"Office"});
  EXPECT_NE(MasterLog().find("Publisher Library bumped off by Office"), std::string::npos);
}

TEST_F(SeatHandOverTest, AWrongCodeKeepsTheSeatSilentlyIsLoggedAndTriesRunOut) {
  // One try fewer than the limit. Each wrong code is answered without a message, so none is
  // scripted; the try after the loop is the one that reaches the limit.
  for (int i = 1; i < kSeatBumpTries; ++i) {
    t.host().AnswerMessage(ui::MsgResult::Yes, "Library is currently logged on as publisher.");
    t.host().AnswerInput("716", "Enter your verification code.");
    EXPECT_EQ(OfferSeatHandOver(t.s(), "c:\\share", "Office"), SeatHandOver::WrongCode);
  }
  t.host().AnswerMessage(ui::MsgResult::Yes, "Library is currently logged on as publisher.");
  // The right code with one letter more is still wrong: the whole answer has to match. It also
  // lets the log check below catch a typed answer that was written down.
  t.host().AnswerInput("4711x", "Enter your verification code.");
  t.host().AnswerMessage(ui::MsgResult::OK, "given wrong too often");
  EXPECT_EQ(OfferSeatHandOver(t.s(), "c:\\share", "Office"), SeatHandOver::TriesUsedUp);
  // Once used up, even the right code is not asked for.
  t.host().AnswerMessage(ui::MsgResult::Yes, "Library is currently logged on as publisher.");
  t.host().AnswerMessage(ui::MsgResult::OK, "given wrong too often");
  EXPECT_EQ(OfferSeatHandOver(t.s(), "c:\\share", "Office"), SeatHandOver::TriesUsedUp);
  EXPECT_TRUE(t.Exists("c:\\share\\Library.pub"));
  EXPECT_EQ(t.host().PendingAnswers(), 0u);
  const std::string line = "Wrong verification code given to bump publisher Library";
  for (const std::string& log : {MasterLog(), PubLog()}) {
    std::size_t count = 0;
    for (std::size_t at = log.find(line); at != std::string::npos; at = log.find(line, at + 1)) ++count;
    // Exactly one line for each wrong code. The last call, refused before the code was asked for,
    // adds none.
    EXPECT_EQ(count, static_cast<std::size_t>(kSeatBumpTries));
    EXPECT_EQ(log.find("4711"), std::string::npos);
  }
}

TEST_F(SeatHandOverTest, TheCodeIsSiteLineTwelveWhenTheSettingsAreNotLoaded) {
  t.s().core.site.VerificationCode.clear();
  // No code anywhere: no answer takes the seat.
  EXPECT_EQ(SeatBumpCode(t.s()), "");
  t.host().AnswerMessage(ui::MsgResult::Yes, "Library is currently logged on as publisher.");
  // An empty answer equals the empty code, yet it must not take the seat: without a code there is
  // nothing to match.
  t.host().AnswerInput("", "Enter your verification code.");
  EXPECT_EQ(OfferSeatHandOver(t.s(), "c:\\share", "Office"), SeatHandOver::WrongCode);
  EXPECT_TRUE(t.Exists("c:\\share\\Library.pub"));
  // With the code in memory still empty, SeatBumpCode now finds it in site.dat, and the same
  // station can take the seat.
  WriteLines(t.s().fs, "site.dat", DefaultSiteLines("2468"));
  EXPECT_EQ(SeatBumpCode(t.s()), "2468");
  t.host().AnswerMessage(ui::MsgResult::Yes, "Library is currently logged on as publisher.");
  t.host().AnswerInput("2468", "Enter your verification code.");
  EXPECT_EQ(OfferSeatHandOver(t.s(), "c:\\share", "Office"), SeatHandOver::Taken);
}

TEST_F(SeatHandOverTest, OnlyTheStationsWholeNameIsItsOwnSeatAndNoKeepsTheSeat) {
  t.s().fs.Kill("c:\\share\\Library.pub");
  t.Write("c:\\share\\Office.pub", "");
  // Upper and lower case do not matter, so "office" owns Office.pub and no question comes up.
  EXPECT_EQ(OfferSeatHandOver(t.s(), "c:\\share", "office"), SeatHandOver::NoOtherSeat);
  // "Off" is no owner of Office's seat.
  t.host().AnswerMessage(ui::MsgResult::No, "Office is currently logged on as publisher.");
  EXPECT_EQ(OfferSeatHandOver(t.s(), "c:\\share", "Off"), SeatHandOver::Kept);
  t.host().AnswerMessage(ui::MsgResult::Yes, "Office is currently logged on as publisher.");
  t.host().CancelInput("Enter your verification code.");
  EXPECT_EQ(OfferSeatHandOver(t.s(), "c:\\share", "Front"), SeatHandOver::Kept);
  EXPECT_TRUE(t.Exists("c:\\share\\Office.pub"));
  // Neither a No nor a cancelled code box counts as a wrong try.
  EXPECT_EQ(t.s().core.sharing.SeatBumpFailures, 0);
}

}  // namespace
}  // namespace kvt
