// The one verification-code gate of the utilities' guarded tools: the
// site's code (or the installation's default while the site sets none),
// the support code only where the tool takes it, and a bound on wrong
// answers shared by every tool of the run.

#include <gtest/gtest.h>

#include "core/services/MasterLog.h"
#include "maintenance/VerificationCode.h"
#include "tests/maintenance/UtilitiesFixture.h"

namespace kvt::test {
namespace {

class VerificationCodeTest : public UtilitiesTest {
 protected:
  CodeCheck Ask(const std::string& answer, bool orSupport = false) {
    host.AnswerInput(answer, "code please");
    return AskVerificationCode(s(), "code please", "Zero Out", orSupport);
  }
};

TEST_F(VerificationCodeTest, TheAnswerIsJudgedAgainstTheSiteCodeTheDefaultAndTheSupportCode) {
  struct Case {
    std::string site, support, answer;
    bool orSupport;
    CodeCheck expected;
  } const cases[] = {
      {"4242", "", "4242", false, CodeCheck::Right},
      {"4242", "", "716", false, CodeCheck::Wrong},
      {"", "", "716", false, CodeCheck::Right},  // the installation's default while the site sets none
      {"4242", "S-9", "S-9", true, CodeCheck::Right},
      {"4242", "S-9", "S-9", false, CodeCheck::Wrong},
      {"4242", "", "", true, CodeCheck::Cancelled},  // an empty support code is no code
      {"4242", "", "4242 ", false, CodeCheck::Wrong},
  };
  for (const Case& c : cases) {
    s().maintenance.VerificationCodeFailures = 0;
    s().core.site.VerificationCode = c.site;
    s().install.supportCode = c.support;
    EXPECT_EQ(Ask(c.answer, c.orSupport), c.expected) << c.site << "/" << c.answer;
    EXPECT_TRUE(host.Inputs().back().request.masked);
  }
}

TEST_F(VerificationCodeTest, WrongAnswersAreLoggedAndBoundedAcrossTheRun) {
  s().core.site.VerificationCode = "4242";
  EXPECT_EQ(Ask("1"), CodeCheck::Wrong);
  EXPECT_EQ(Ask(""), CodeCheck::Cancelled);  // not counted
  EXPECT_EQ(Ask("2"), CodeCheck::Wrong);
  host.AnswerMessage(ui::MsgResult::OK, "Too many wrong verification codes");
  EXPECT_EQ(Ask("3"), CodeCheck::TriesUsedUp);
  // Once used up not even the right code is asked for.
  host.AnswerMessage(ui::MsgResult::OK, "Too many wrong verification codes");
  const std::size_t asked = host.Inputs().size();
  EXPECT_EQ(AskVerificationCode(s(), "code please", "Zero Out"), CodeCheck::TriesUsedUp);
  EXPECT_EQ(host.Inputs().size(), asked);
  EXPECT_NE(ts.Read(MasterLogPath(s())).find("A wrong verification code was given to Zero Out."), std::string::npos);
  EXPECT_EQ(host.PendingAnswers(), 0u);
}

}  // namespace
}  // namespace kvt::test
