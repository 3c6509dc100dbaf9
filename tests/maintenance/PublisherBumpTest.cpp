// The utilities' Bump Publisher: the seat of another station taken for the
// verification code or the installation's support code, typed masked; a
// wrong code changes nothing and is logged.

#include <gtest/gtest.h>

#include "core/services/MasterLog.h"
#include "tests/maintenance/UtilitiesFixture.h"

namespace kvt::test {
namespace {

class PublisherBump : public UtilitiesTest {
 protected:
  PublisherBump() {
    s().fs.MkDir("c:\\share");
    s().core.sharing.SetSharedFolder("c:\\share\\");
    s().core.sharing.NetUserID = "Office";
    s().core.site.VerificationCode = "4711";
    Put("c:\\share\\Library.pub", "LIBPC\r\n");
    Put("bumper.txt");
  }
  // Bump Publisher pressed in code, its button hidden as on a Publisher.
  std::optional<std::string> Bump(const std::string& code, const std::string& thenTold) {
    frmUtilities& w = Open();
    host.AnswerMessage(ui::MsgResult::Yes, "Would you like to bump the user at Library off as the current publisher?");
    host.AnswerInput(code, "Enter your verification code.");
    host.AnswerMessage(ui::MsgResult::OK, thenTold);
    return EndReason([&] { w.cmdBumpPub.UserClick(); });
  }
  bool SeatHeld() { return ts.Exists("c:\\share\\Library.pub"); }
};

TEST_F(PublisherBump, TheVerificationCodeOrTheSupportCodeTakesTheSeatAndEndsTheProgram) {
  s().install.supportCode = "S-42";
  for (const char* code : {"4711", "S-42"}) {
    Put("c:\\share\\Library.pub", "LIBPC\r\n");
    Put("bumper.txt");
    EXPECT_EQ(Bump(code, "The user at Library has been bumped off."), "The user at Library has been bumped off. You may now relaunch KVT as a Publisher.") << code;
    EXPECT_FALSE(SeatHeld()) << code;
    EXPECT_FALSE(ts.Exists("bumper.txt")) << code;
    EXPECT_EQ(ts.Lines("c:\\share\\Library.off").back(), "Office");
    EXPECT_TRUE(host.Inputs().back().request.masked);
    s().forms->Get<frmUtilities>().Unload();
  }
}

TEST_F(PublisherBump, AWrongCodeChangesNothingAndIsLogged) {
  // No support code set: an empty answer is no code either.
  for (const char* code : {"4712", "", "S-42"}) {
    EXPECT_EQ(Bump(code, "That was not the correct code."), std::nullopt) << code;
    EXPECT_TRUE(SeatHeld()) << code;
    EXPECT_TRUE(ts.Exists("bumper.txt"));
    s().forms->Get<frmUtilities>().Unload();
  }
  EXPECT_NE(ts.Read(MasterLogPath(s())).find("Wrong verification code given to bump publisher Library"),
            std::string::npos);
  EXPECT_EQ(host.PendingAnswers(), 0u);
}

TEST_F(PublisherBump, NoAnswerButYesAndNoSeatLeaveEverythingAsItWas) {
  frmUtilities& w = Open();
  host.AnswerMessage(ui::MsgResult::No, "Would you like to bump the user at Library");
  w.cmdBumpPub.UserClick();
  EXPECT_TRUE(SeatHeld());
  s().fs.Kill("c:\\share\\Library.pub");
  w.cmdBumpPub.UserClick();  // no seat: nothing is asked
  EXPECT_EQ(host.PendingAnswers(), 0u);
  EXPECT_TRUE(host.Inputs().empty());
}

}  // namespace
}  // namespace kvt::test
